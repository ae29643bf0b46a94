#include "shell/grid_export.h"

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/sheet/xlsx_writer.h"

namespace shell {

namespace {

void writeCell(sheet::XlsxWriter& writer, int row, int column, const db::Field* field)
{
    if (!field)
        return;
    switch (field->type()) {
    case db::FieldType::Float:
    case db::FieldType::Double:
    case db::FieldType::Numeric:
        if (!field->isNull())
            writer.setCurrency(row, column, field->asFloat());
        return;
    case db::FieldType::Date:
        if (!field->isNull() && !field->displayText().trimmed().isEmpty())
            writer.setText(row, column, field->asDate().toString(QStringLiteral("MM/dd/yyyy")));
        return;
    default:
        writer.setText(row, column, field->displayText());
    }
}

QString titleOf(const ui::GridColumn& column, const db::ClientDataSet& dataSet)
{
    if (!column.title.isEmpty())
        return column.title;
    const db::Field* field = column.field.isEmpty() ? nullptr : dataSet.findField(column.field);
    return field ? field->displayLabel() : QString();
}

}  // namespace

void exportGrid(const std::vector<ui::GridColumn>& columns, db::ClientDataSet& dataSet, const QString& path,
                const QString& title, const std::function<void(int, int)>& progress)
{
    sheet::XlsxWriter writer(path);
    writer.setTitle(title);

    std::vector<const db::Field*> fields;
    for (const ui::GridColumn& column : columns)
        fields.push_back(column.field.isEmpty() ? nullptr : dataSet.findField(column.field));

    const int total = dataSet.recordCount();
    dataSet.first();
    for (int k = 0; k < total && !dataSet.eof(); ++k) {
        for (size_t c = 0; c < fields.size(); ++c)
            writeCell(writer, k + 2, int(c) + 1, fields[c]);
        if (progress)
            progress(k + 1, total);
        dataSet.next();
    }
    for (size_t c = 0; c < columns.size(); ++c)
        writer.setText(1, int(c) + 1, titleOf(columns[c], dataSet));
    writer.close();
}

}  // namespace shell
