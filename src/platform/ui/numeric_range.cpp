/*
 * Derives from a database field the largest whole part and the number of decimals it can hold, and
 * makes a line edit refuse text beyond them. numericRange() works out the limits, limitToRange()
 * hangs them on the edit as a RangeValidator, and the validator puts each changed text to
 * fitsRange().
 */
#include "platform/ui/numeric_range.h"

#include "platform/db/field.h"
#include "platform/db/power_of_ten.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace ui {

namespace {

// Firebird keeps NUMERIC(1..4) in 2 bytes, (5..9) in 4 and (10..18) in 8.
int precisionOfStorage(int bytes)
{
    switch (bytes) {
    case 2:
        return 4;
    case 4:
        return 9;
    case 8:
        return 18;
    default:
        return 0;
    }
}

class RangeValidator : public QValidator {
public:
    RangeValidator(QObject* parent, NumericRange range) : QValidator(parent), range_(range) {}
    NumericRange range_;

    State validate(QString& text, int&) const override
    {
        // A lone sign or comma may be the start of a number, so it is let through as unfinished.
        // Text out of range is Invalid rather than Intermediate, which is what makes QLineEdit
        // reject the keystroke.
        const QString bare = text.trimmed();
        if (bare == QLatin1String("-") || bare == QLatin1String(","))
            return Intermediate;
        return fitsRange(range_, text) ? Acceptable : Invalid;
    }
};

} // namespace

std::optional<NumericRange> numericRange(const db::Field& field)
{
    switch (field.type()) {
    case db::FieldType::SmallInt:
        return NumericRange{std::numeric_limits<qint16>::max(), 0};
    case db::FieldType::Integer:
        return NumericRange{std::numeric_limits<qint32>::max(), 0};
    case db::FieldType::BigInt:
        return NumericRange{std::numeric_limits<qint64>::max(), 0};
    case db::FieldType::Numeric: {
        const int precision = precisionOfStorage(field.size());
        // A scale that uses up the whole precision leaves no digit before the comma, so no range
        // is given.
        if (precision == 0 || field.scale() >= precision)
            return std::nullopt;
        // Four bytes with scale 2 leave 9 - 2 = 7 whole digits, so maxWhole is 9999999.
        return NumericRange{db::powerOfTen(precision - field.scale()) - 1, field.scale()};
    }
    default:
        return std::nullopt;
    }
}

bool fitsRange(const NumericRange& range, const QString& text)
{
    QString bare = text.trimmed();
    if (bare.startsWith(QLatin1Char('-')))
        bare.remove(0, 1);
    // Thousands dots are dropped wherever they stand: "1.234,5" is checked as whole part 1234 and
    // fraction 5.
    bare.remove(QLatin1Char('.'));
    if (bare.isEmpty())
        return true;
    // Splits at the first comma; a second one ends up in the fraction and fails the digit check.
    const qsizetype comma = bare.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? bare : bare.left(comma);
    const QString fraction = comma < 0 ? QString() : bare.mid(comma + 1);
    for (const QString& part : {whole, fraction})
        for (const QChar c : part)
            if (!c.isDigit())
                return false;
    // "5," has an empty fraction and would pass the length check below, so whole-number columns
    // refuse the comma itself.
    if (comma >= 0 && range.decimals == 0)
        return false;
    if (fraction.size() > range.decimals)
        return false;
    if (whole.isEmpty())
        return true;
    // Digits too many for 64 bits make the conversion fail, which counts as out of range.
    bool ok = false;
    const qint64 value = whole.toLongLong(&ok);
    return ok && value <= range.maxWhole;
}

void limitToRange(QLineEdit* edit, const std::optional<NumericRange>& range)
{
    // RangeValidator has no Q_OBJECT, so qobject_cast could not pick it out.
    auto* current = dynamic_cast<RangeValidator*>(const_cast<QValidator*>(edit->validator()));
    // Takes away a RangeValidator but leaves a validator of another kind in place.
    if (!range) {
        if (current)
            edit->setValidator(nullptr);
        return;
    }
    if (current && current->range_.maxWhole == range->maxWhole && current->range_.decimals == range->decimals)
        return;
    // setValidator() does not take ownership; the edit as parent frees the validator.
    edit->setValidator(new RangeValidator(edit, *range));
}

} // namespace ui
