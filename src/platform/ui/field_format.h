#pragma once
// How a field shows in a widget or grid cell when a widget gives its own
// display format (a FormatFloat mask for numbers, a FormatDateTime mask for
// dates); without one, the field's own displayText().

#include <QString>
#include <QVariant>

namespace db {
class Field;
}

namespace ui {

QString formatField(const db::Field& field, const QString& displayFormat);
// The same for a stored value of the field (a grid row that is not current).
QString formatStored(const db::Field& field, const QVariant& stored, const QString& displayFormat);

bool isNumericField(const db::Field& field);
// The most characters the field's column holds; 0 when it sets no limit.
// Edits refuse longer text rather than let the database cut it on save.
int textLimit(const db::Field& field);
bool isDateField(const db::Field& field);

} // namespace ui
