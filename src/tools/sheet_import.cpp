/*
 * Copies sheet rows into a table through one prepared INSERT, converting each cell as the layout
 * says. The rows that readSheetStart took ahead are not read twice: importRows gets them through
 * SheetRows, which moves them out, so a SheetStart serves a single import. A cell that cannot be
 * converted throws; importRows turns exceptions into an ImportResult, and the transaction ends
 * without a commit. It also keeps track of the column at work, so that the message can name it.
 */
#include "tools/sheet_import.h"

#include "platform/db/error_text.h"
#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/db/value_fit.h"
#include "platform/sheet/row_reader.h"
#include "platform/sheet/workbook.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

const QString kSucesso = QStringLiteral("Processo de importação concluído com sucesso!");

// Missing cells and texts of spaces only count as blank; a zero or a false does not.
bool blank(const QVariant& value)
{
    return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

[[noreturn]] void refuse(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// Sheet columns count from 1 and cells from 0, so column 3 reads cells[2]. A column outside the
// row gives an invalid value, which the conversions treat like a blank cell.
QVariant cellOf(const sheet::SheetRow& row, int column)
{
    return column >= 1 && size_t(column) <= row.cells.size() ? row.cells[size_t(column - 1)] : QVariant();
}

// Numbers as the spreadsheet holds them; texts must read as a number
// ("1234,56", "1.234,56", "1234.56" or "1,234.56": with both marks, the last
// one separates the decimals).
double strictNumber(const QVariant& value)
{
    if (blank(value))
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return sheet::cellNumber(value);
    default:
        break;
    }
    QString text = value.toString().trimmed();
    // In "1.234,56" the comma comes last, so the dots go and the comma becomes the decimal point:
    // 1234.56. A mark of one kind alone is taken as decimal, so "1.234" is 1.234, and "1.234.567"
    // is refused because it does not parse.
    if (text.contains(QLatin1Char(',')) && text.contains(QLatin1Char('.')))
        text.remove(text.lastIndexOf(QLatin1Char(',')) > text.lastIndexOf(QLatin1Char('.')) ? QLatin1Char('.')
                                                                                            : QLatin1Char(','));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        refuse(QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
    return number;
}

// Fractions are rounded, not refused: 2.6 becomes 3. The range is tested on the double beforehand,
// as converting one too large for qint64 has no defined result.
qint64 strictInteger(const QVariant& value)
{
    const double number = strictNumber(value);
    if (std::fabs(number) > 2147483647.0)
        refuse(QStringLiteral("'%1' não é um número inteiro válido").arg(sheet::cellText(value)));
    return qRound64(number);
}

} // namespace

bool hasSpreadsheetExtension(const QString& path)
{
    return path.toUpper().contains(QLatin1String(".XL"));
}

QString refuseNonEmptyTable(db::Connection& connection, const ImportLayout& layout)
{
    db::SqlQuery query(connection, anyRowStatement(layout));
    query.open();
    return query.eof() ? QString() : layout.notEmptyText;
}

SheetStart readSheetStart(sheet::RowReader& rows, int count)
{
    SheetStart start;
    sheet::SheetRow row;
    // The count is tested before next() is called; the other way round, the row after the limit
    // would be taken from the reader and lost to the import.
    while (int(start.rows.size()) < count && rows.next(row)) {
        start.lastColumn = std::max(start.lastColumn, row.lastColumn());
        start.rows.push_back(std::move(row));
    }
    return start;
}

// Asks for an exact match, so too few columns are refused like too many. importRows checks single
// rows only for excess, since a row may well end in blank cells.
QString refuseColumnCount(int lastColumn, const ImportLayout& layout)
{
    if (lastColumn == layout.sheetColumns)
        return {};
    return QStringLiteral("O Sistema identificou que sua tabela possue %1 Colunas, e o correto é conter %2 colunas")
        .arg(lastColumn)
        .arg(layout.sheetColumns);
}

// A blank cell is not an error here: it gives 0 for the numeric conversions, "0" for ZeroText,
// null for DateOrNone and "S" for ActiveFlag. The fixed conversions ignore the cell.
db::Value convertCell(const sheet::SheetRow& row, const ImportColumn& column)
{
    const QVariant value = cellOf(row, column.sheetColumn);
    switch (column.conversion) {
    case Conversion::Integer:
    case Conversion::ZeroInteger:
        return db::Value::fromVariant(QVariant::fromValue(strictInteger(value)));
    case Conversion::Number:
        return db::Value::fromVariant(strictNumber(value));
    case Conversion::Money: {
        // Currency keeps four decimals; past that scale the count would wrap.
        const double money = strictNumber(value);
        if (std::fabs(money) >= 922337203685477.0)
            refuse(QStringLiteral("'%1' não é um valor monetário válido").arg(sheet::cellText(value)));
        // Stored as a whole count of ten-thousandths: 12.34 becomes 123400 with scale 4.
        return db::Value::scaled(qRound64(money * 10000.0), 4);
    }
    case Conversion::Text:
        return db::Value::fromVariant(sheet::cellText(value));
    case Conversion::ZeroText: {
        const QString text = sheet::cellText(value);
        return db::Value::fromVariant(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    }
    case Conversion::DateOrNone: {
        if (blank(value))
            return db::Value::null(db::FieldType::Date);
        // Date cells and serials as they are; texts through the sheet's reading.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
            : value.typeId() == QMetaType::QDateTime          ? value.toDateTime().date()
            : value.typeId() == QMetaType::Double             ? sheet::fromSerial(value.toDouble()).date()
                                                              : sheet::cellDate(value);
        if (!date.isValid())
            refuse(QStringLiteral("'%1' não é uma data válida").arg(sheet::cellText(value)));
        return db::Value::fromVariant(date);
    }
    case Conversion::ActiveFlag: {
        const QString text = sheet::cellText(value);
        // The comparison is exact, so a lower-case "s" gives "N".
        const bool active = text == QLatin1String("1") || text == QLatin1String("S") || text.trimmed().isEmpty();
        return db::Value::fromVariant(active ? QStringLiteral("S") : QStringLiteral("N"));
    }
    case Conversion::FixedS:
        return db::Value::fromVariant(QStringLiteral("S"));
    case Conversion::FixedNada:
        return db::Value::fromVariant(QStringLiteral("NADA"));
    }
    return {};
}

namespace {

// A row further down reaches past the layout's last column.
struct ColumnsRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rows of the sheet in order, from what was read ahead and then from the
// reader; rows the file leaves out (all blank) come as blank rows, as every
// row up to the last one is imported.
class SheetRows {
public:
    SheetRows(SheetStart& start, sheet::RowReader& reader) : start_(start), reader_(reader) {}

    // Hands out consecutive row numbers and holds back a row that is not due yet. When the file
    // has rows 1 and 4, the calls give 1, a blank 2, a blank 3 and then 4. Do not call it again
    // after false, as pending_ then holds an unfilled row.
    bool next(sheet::SheetRow& row)
    {
        if (!pending_) {
            pending_ = std::make_unique<sheet::SheetRow>();
            if (taken_ < start_.rows.size())
                *pending_ = std::move(start_.rows[taken_++]);
            else if (!reader_.next(*pending_))
                return false;
        }
        ++number_;
        if (pending_->number > number_) {
            row = sheet::SheetRow();
            row.number = number_;
        } else {
            row = std::move(*pending_);
            pending_.reset();
        }
        return true;
    }

private:
    // Held by reference: both must outlive this object, and the rows in start_ are emptied as they
    // are handed out.
    SheetStart& start_;
    sheet::RowReader& reader_;
    // The row fetched but not handed out yet; null when the next call has to fetch.
    std::unique_ptr<sheet::SheetRow> pending_;
    size_t taken_ = 0;
    int number_ = 0;
};

} // namespace

ImportResult importRows(db::Connection& connection, const ImportLayout& layout, SheetStart& start,
                        sheet::RowReader& rows, const std::function<bool(const ImportProgress&)>& progress)
{
    ImportResult result;
    int failingColumn = 0; // the sheet column being converted; none for column 1
    try {
        // Lives inside the try, so a throw or the early return below destroys it uncommitted, and
        // a handler runs only after that.
        db::Transaction transaction(connection);
        db::SqlQuery insert(connection, insertStatement(layout));
        insert.prepare();
        qint64 highestKey = 0;
        SheetRows sheetRows(start, rows);
        sheet::SheetRow row;
        while (sheetRows.next(row)) {
            if (row.number < 2)
                continue; // the titles
            if (row.lastColumn() > layout.sheetColumns)
                throw ColumnsRefused(refuseColumnCount(row.lastColumn(), layout).toStdString());
            for (size_t i = 0; i < layout.columns.size(); ++i) {
                const ImportColumn& column = layout.columns[i];
                failingColumn = column.sheetColumn > 1 ? column.sheetColumn : 0;
                const db::Value value = convertCell(row, column);
                // The layout's first column is the key; its highest value decides where the
                // generator goes.
                if (i == 0)
                    highestKey = std::max(highestKey, value.asInt64());
                // Parameters are set by position, so insertStatement has to list the columns in
                // the order of layout.columns.
                insert.setParam(static_cast<int>(i), value);
            }
            // Conversion is over: a database error from here on must not be blamed on the last
            // column converted.
            failingColumn = 0;
            try {
                insert.execute();
            } catch (const db::ValueDoesNotFit& e) {
                // A cell too long for its column or with characters the
                // database cannot store: named by its column.
                const ImportColumn& column = layout.columns[size_t(e.parameter())];
                failingColumn = column.sheetColumn;
                throw;
            }
            ++result.rows;
            // Asked after the insert but before any commit, so a cancel on the last row still
            // undoes all of them.
            if (progress && !progress({row.number, rows.declaredLastRow(), rows.progress()})) {
                result.cancelled = true;
                result.rows = 0;
                result.message = QStringLiteral("Importação cancelada. Nenhum registro foi gravado.");
                return result; // the transaction rolls back
            }
        }
        // Rows came with their own keys: new rows must start past them.
        if (highestKey > 0)
            db::setGenerator(connection, layout.generator, highestKey);
        // Only now do the rows become permanent; an exception from moving the generator or from
        // the commit itself is still reported as a failed import.
        transaction.commit();
    } catch (const ColumnsRefused& e) {
        // This handler has to stand before the general one, which would otherwise catch the
        // refusal and put "Falha da Importação" in front of its text.
        result.rows = 0;
        result.message = QString::fromUtf8(e.what());
        return result;
    } catch (const std::exception& e) {
        result.rows = 0;
        // The database's words stay behind "Detalhes".
        const QString before = failingColumn > 0
            ? QStringLiteral("Falha da Importação. Favor verificar tipo Dados da COLUNA Nº %1 na tabela em Excel "
                             "que você está importando.\n\nDetalhe do Erro: ")
                  .arg(failingColumn)
            : QStringLiteral("Falha da Importação!.\n\nDetalhe do Erro: ");
        result.message = db::describeErrorWithin(before, e, QString());
        return result;
    }
    result.ok = true;
    result.message = kSucesso;
    return result;
}

} // namespace tools
