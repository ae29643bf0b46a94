/*
 * Copies a dataset into a spreadsheet by first fixing one cell type per visible column and then
 * walking the records once. cellTypeOf chooses the type from the field's type and the display
 * mask, and writeCell applies it to each value. The walk moves the dataset's own cursor, so the
 * caller's current record is not kept.
 */
#include "shell/grid_export.h"

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/sheet/xlsx_writer.h"

#include <QRegularExpression>

namespace shell {

namespace {

// Either the currency sign or exactly "#,##0.00" counts as money; "#,##0.000" does not match and
// stays a quantity with three decimals.
bool isMoneyFormat(const QString& format)
{
    static const QRegularExpression money(QStringLiteral("^#,##0\\.00$"));
    return format.contains(QLatin1String("R$")) || money.match(format).hasMatch();
}

// A display mask made only of digits placeholders and separators reads the
// same in the spreadsheet ("#00000", "#,##0.000"); anything else stays general.
QString sheetNumberFormat(const QString& format)
{
    static const QRegularExpression plain(QStringLiteral("^[#0,.]+$"));
    return plain.match(format).hasMatch() ? format : QString();
}

struct Column {
    // Null when the column names no field or the dataset lacks it; its cells are then left
    // unwritten.
    const db::Field* field = nullptr;
    CellType type;
};

void writeCell(sheet::XlsxWriter& writer, int row, int column, const Column& c)
{
    const db::Field* field = c.field;
    if (!field)
        return;
    switch (c.type.kind) {
    case CellKind::Money:
        // A null value leaves the cell empty, so it cannot be mistaken for a zero.
        if (!field->isNull())
            writer.setCurrency(row, column, field->asFloat());
        return;
    case CellKind::Number:
        if (!field->isNull())
            writer.setNumber(row, column, field->asFloat(), c.type.numberFormat);
        return;
    case CellKind::Date:
        if (!field->isNull() && field->asDate().isValid())
            writer.setDate(row, column, field->asDate());
        return;
    case CellKind::Text:
        writer.setText(row, column, field->displayText());
        return;
    }
}

// The column's own title wins, then the field's label; a column with neither gets an empty title.
QString titleOf(const ui::GridColumn& column, const db::ClientDataSet& dataSet)
{
    if (!column.title.isEmpty())
        return column.title;
    const db::Field* field = column.field.isEmpty() ? nullptr : dataSet.findField(column.field);
    return field ? field->displayLabel() : QString();
}

} // namespace

CellType cellTypeOf(const db::Field& field, const QString& columnFormat)
{
    // The grid column's mask takes precedence over the field's own.
    const QString format = columnFormat.isEmpty() ? field.displayFormat() : columnFormat;
    switch (field.type()) {
    case db::FieldType::Date:
        return {CellKind::Date, {}};
    case db::FieldType::Float:
    case db::FieldType::Double:
    // With no mask at all, a Numeric with scale 2 is taken as money, while a Float or Double stays
    // a plain number.
    case db::FieldType::Numeric:
        // Money shows as money; a quantity keeps its own decimals.
        if (isMoneyFormat(format) || (format.isEmpty() && field.type() == db::FieldType::Numeric && field.scale() == 2))
            return {CellKind::Money, {}};
        return {CellKind::Number, sheetNumberFormat(format)};
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
        return {CellKind::Number, sheetNumberFormat(format)};
    default:
        return {CellKind::Text, {}};
    }
}

void exportGrid(const std::vector<ui::GridColumn>& columns, db::ClientDataSet& dataSet, const QString& path,
                const QString& title, const std::function<void(int, int)>& progress)
{
    sheet::XlsxWriter writer(path);
    writer.setTitle(title);

    // Hidden columns are not part of what the operator sees, so not exported.
    std::vector<const ui::GridColumn*> shown;
    // Kept in step with shown: the same index in both gives the same sheet column, so hidden
    // columns leave no gap.
    std::vector<Column> cells;
    for (const ui::GridColumn& column : columns) {
        if (!column.visible)
            continue;
        shown.push_back(&column);
        Column c;
        // Looked up once; the same pointer then reads whichever record is current as the loop
        // advances.
        c.field = column.field.isEmpty() ? nullptr : dataSet.findField(column.field);
        if (c.field)
            c.type = cellTypeOf(*c.field, column.displayFormat);
        cells.push_back(c);
    }

    const int total = dataSet.recordCount();
    dataSet.first();
    for (int k = 0; k < total && !dataSet.eof(); ++k) {
        // Sheet positions count from 1 and row 1 holds the titles, so record k = 0 goes to row 2
        // and cell c = 0 to column 1.
        for (size_t c = 0; c < cells.size(); ++c)
            writeCell(writer, k + 2, int(c) + 1, cells[c]);
        // Called before next(), so the callback still sees the exported record as the current one.
        if (progress)
            progress(k + 1, total);
        dataSet.next();
    }
    for (size_t c = 0; c < shown.size(); ++c)
        writer.setText(1, int(c) + 1, titleOf(*shown[c], dataSet));
    writer.close();
}

} // namespace shell
