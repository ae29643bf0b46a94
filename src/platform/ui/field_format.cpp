/*
 * Turns a field's value into display text. formatField fetches the current stored value and hands
 * it to formatStored, which picks the formatter by field type; both fall back to the field's own
 * text when no mask is given.
 */
#include "platform/ui/field_format.h"

#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/field.h"

namespace ui {

int textLimit(const db::Field& field)
{
    const bool text = field.type() == db::FieldType::Char || field.type() == db::FieldType::VarChar;
    // A VarChar of size 40 gives 40; a text field without a positive size gives 0, as other types
    // do.
    return text && field.size() > 0 ? field.size() : 0;
}

bool isNumericField(const db::Field& field)
{
    return db::isNumeric(field.type());
}

bool isDateField(const db::Field& field)
{
    return field.type() == db::FieldType::Date || field.type() == db::FieldType::Timestamp
        || field.type() == db::FieldType::Time;
}

QString formatStored(const db::Field& field, const QVariant& stored, const QString& displayFormat)
{
    if (displayFormat.isEmpty() || !stored.isValid() || stored.isNull())
        return field.displayTextOf(stored);
    const QVariant plain = field.fromStorage(stored);
    if (isNumericField(field))
        return base::formatFloat(displayFormat, plain.toDouble());
    if (field.type() == db::FieldType::Date)
        return base::formatDateTime(displayFormat, plain.toDate());
    if (field.type() == db::FieldType::Timestamp)
        return base::formatDateTime(displayFormat, plain.toDateTime());
    // The mask formatter gets a full date and time here, so the time is joined to a fixed day; a
    // mask that prints date parts would show 30/12/1899.
    if (field.type() == db::FieldType::Time)
        return base::formatDateTime(displayFormat, QDateTime(QDate(1899, 12, 30), plain.toTime()));
    return field.displayTextOf(stored);
}

QString formatField(const db::Field& field, const QString& displayFormat)
{
    if (displayFormat.isEmpty())
        return field.displayText();
    return formatStored(field, field.dataSet().currentStoredValue(field.index()), displayFormat);
}

} // namespace ui
