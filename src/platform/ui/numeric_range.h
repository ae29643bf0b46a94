#pragma once
// The numbers a field's column holds, taken from its precision and scale as
// text edits take their length from the column's size: a NUMERIC(4,2) rate
// holds up to 99,99, a SMALLINT up to 32767. Edits refuse a keystroke that
// leaves the range instead of letting the database refuse the save.

#include <QString>

#include <optional>

class QLineEdit;
namespace db {
class Field;
}

namespace ui {

struct NumericRange {
    qint64 maxWhole = 0; // the largest whole part
    int decimals = 0; // digits after the comma
};

// Empty for fields with no fixed range (floating point, texts, dates).
std::optional<NumericRange> numericRange(const db::Field& field);

// Whether typed text ("1.234,5", "-12", "", "-") stays within the range.
bool fitsRange(const NumericRange& range, const QString& text);

// The edit refuses keystrokes and pastes that leave the range; none lifts it.
void limitToRange(QLineEdit* edit, const std::optional<NumericRange>& range);

} // namespace ui
