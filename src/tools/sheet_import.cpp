#include "tools/sheet_import.h"

#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/sheet/workbook.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

const QString kSucesso = QStringLiteral("Processo de importação concluído com sucesso!");

bool blank(const QVariant& value)
{
    return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

[[noreturn]] void refuse(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// Numbers as the spreadsheet holds them; texts must read as a number
// ("1234,56", "1.234,56" or "1234.56").
double strictNumber(const sheet::Workbook& book, int row, int column)
{
    const QVariant value = book.cell(row, column);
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
        return book.number(row, column);
    default:
        break;
    }
    QString text = value.toString().trimmed();
    if (text.contains(QLatin1Char(',')) && text.contains(QLatin1Char('.')))
        text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        refuse(QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
    return number;
}

qint64 strictInteger(const sheet::Workbook& book, int row, int column)
{
    const double number = strictNumber(book, row, column);
    if (std::fabs(number) > 2147483647.0)
        refuse(QStringLiteral("'%1' não é um número inteiro válido").arg(book.text(row, column)));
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

QString refuseColumnCount(const sheet::Workbook& book, const ImportLayout& layout)
{
    if (book.lastColumn() == layout.sheetColumns)
        return {};
    return QStringLiteral("O Sistema identificou que sua tabela possue %1 Colunas, e o correto é conter %2 colunas")
        .arg(book.lastColumn())
        .arg(layout.sheetColumns);
}

db::Value convertCell(const sheet::Workbook& book, int row, const ImportColumn& column)
{
    const int c = column.sheetColumn;
    switch (column.conversion) {
    case Conversion::Integer:
    case Conversion::ZeroInteger:
        return db::Value::fromVariant(QVariant::fromValue(strictInteger(book, row, c)));
    case Conversion::Number:
        return db::Value::fromVariant(strictNumber(book, row, c));
    case Conversion::Money:
        // Currency keeps four decimals.
        return db::Value::scaled(qRound64(strictNumber(book, row, c) * 10000.0), 4);
    case Conversion::Text:
        return db::Value::fromVariant(book.text(row, c));
    case Conversion::ZeroText: {
        const QString text = book.text(row, c);
        return db::Value::fromVariant(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    }
    case Conversion::DateOrNone: {
        const QVariant value = book.cell(row, c);
        if (blank(value))
            return db::Value::null(db::FieldType::Date);
        // Date cells and serials as they are; texts through the sheet's reading.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
            : value.typeId() == QMetaType::QDateTime          ? value.toDateTime().date()
            : value.typeId() == QMetaType::Double             ? sheet::fromSerial(value.toDouble()).date()
                                                              : book.date(row, c);
        if (!date.isValid())
            refuse(QStringLiteral("'%1' não é uma data válida").arg(book.text(row, c)));
        return db::Value::fromVariant(date);
    }
    case Conversion::ActiveFlag: {
        const QString text = book.text(row, c);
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

ImportResult importRows(db::Connection& connection, const ImportLayout& layout, const sheet::Workbook& book,
                        const std::function<void(int, int)>& progress)
{
    ImportResult result;
    int failingColumn = 0; // the sheet column being converted; none for column 1
    try {
        db::Transaction transaction(connection);
        db::SqlQuery insert(connection, insertStatement(layout));
        insert.prepare();
        const int lastRow = book.lastRow();
        qint64 highestKey = 0;
        for (int row = 2; row <= lastRow; ++row) {
            for (size_t i = 0; i < layout.columns.size(); ++i) {
                const ImportColumn& column = layout.columns[i];
                failingColumn = column.sheetColumn > 1 ? column.sheetColumn : 0;
                const db::Value value = convertCell(book, row, column);
                if (i == 0)
                    highestKey = std::max(highestKey, value.asInt64());
                insert.setParam(static_cast<int>(i), value);
            }
            failingColumn = 0;
            insert.execute();
            ++result.rows;
            if (progress)
                progress(row, lastRow);
        }
        // Rows came with their own keys: new rows must start past them.
        if (highestKey > 0)
            db::setGenerator(connection, layout.generator, highestKey);
        transaction.commit();
    } catch (const std::exception& e) {
        result.rows = 0;
        const QString detail = QString::fromUtf8(e.what());
        if (failingColumn > 0)
            result.message = QStringLiteral("Falha da Importação. Favor verificar tipo Dados da COLUNA Nº %1 na "
                                            "tabela em Excel que você está importando.\n\nDetalhe do Erro: %2")
                                 .arg(failingColumn)
                                 .arg(detail);
        else
            result.message = QStringLiteral("Falha da Importação!.\n\nDetalhe do Erro: %1").arg(detail);
        return result;
    }
    result.ok = true;
    result.message = kSucesso;
    return result;
}

} // namespace tools
