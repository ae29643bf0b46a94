/*
 * Converts column values between the plain form callers use and the stored form the dataset keeps
 * in its rows. Stored, a null is an invalid QVariant, integers are qint64 and a Numeric is an
 * integer count of its smallest unit, so 12.34 at scale 2 is 1234. Setters convert first and then
 * hand the result to the dataset's setCurrentStoredValue; getters fetch the stored value by
 * index_, with valueOf and fromStorage as the ways back. The Field itself holds no value, so a
 * read reflects the dataset's current record.
 */
#include "platform/db/field.h"

#include "platform/base/cp1252.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/dataset_error.h"
#include "platform/db/field_text.h"
#include "platform/db/power_of_ten.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace db {

namespace {

// Unknown counts as text, so blank strings stay as they are there instead of becoming null in
// toStorage.
bool isTextType(FieldType t)
{
    return t == FieldType::Char || t == FieldType::VarChar || t == FieldType::TextBlob || t == FieldType::Unknown;
}

// Being noreturn lets the cases in toStorage end on this call without falling into the next one.
[[noreturn]] void badValue(const Field& f, const QVariant& v)
{
    throw DataSetError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(v.toString(), f.name()));
}

// Texts longer than the column are cut, as the column would refuse them.
QString cutToColumn(QString s, const FieldDef& def)
{
    // A size of 0 or less means no limit. With size 3, "ABCDE" is kept as "ABC".
    if (def.size > 0 && def.type != FieldType::TextBlob && s.size() > def.size)
        s.truncate(def.size);
    return s;
}

// A number in whole units of a Numeric column's scale, half away from zero.
qint64 scaledNumeric(double x, int scale)
{
    double scaled = x * double(powerOfTen(scale));
    // Binary noise can tip only a value next to a half: below 1e9 the
    // 15-digit text moves it by less than 1e-6, so any other rounds alike.
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    // 2.344 at scale 2 gives about 234.4, well away from a half, and takes this short way to 234.
    if (std::fabs(scaled) < 1e9 && std::fabs(fraction - 0.5) > 1e-5)
        return std::llround(scaled);
    // Through the 15-digit text so binary noise does not tip the last digit.
    char digits[40];
    // 1.005 at scale 2 becomes 100.49999999999999 in binary; 15 digits write it as 100.5, which
    // rounds to 101 instead of 100.
    const auto written = std::to_chars(digits, digits + sizeof digits, scaled, std::chars_format::general, 15);
    if (written.ec == std::errc())
        std::from_chars(digits, written.ptr, scaled);
    return std::llround(scaled);
}

} // namespace

QVariant Field::toStorage(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const auto typeId = v.metaType().id();
    const bool isText = typeId == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    // A blank edit clears a number, date, boolean or binary column. This must come before the
    // switch, where the parsers would get an empty text.
    if (isText && text.trimmed().isEmpty() && !isTextType(def_.type))
        return {};
    bool ok = true;
    switch (def_.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        qint64 n = 0;
        // Text must be a whole number here: "12,5" throws, while the double 12.5 is rounded to 13.
        if (isText)
            n = text.trimmed().toLongLong(&ok);
        else if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            n = std::llround(v.toDouble());
        else
            n = v.toLongLong(&ok);
        if (!ok)
            badValue(*this, v);
        return QVariant::fromValue(n);
    }
    case FieldType::Float:
    case FieldType::Double: {
        const double x = isText ? base::parseAmount(text, &ok) : v.toDouble(&ok);
        if (!ok)
            badValue(*this, v);
        return x;
    }
    case FieldType::Numeric: {
        // Whole numbers are scaled in integer arithmetic, with no double in between: 12 at scale 2
        // is stored as 1200.
        if (!isText
            && (typeId == QMetaType::LongLong || typeId == QMetaType::Int || typeId == QMetaType::ULongLong
                || typeId == QMetaType::UInt))
            return QVariant::fromValue(v.toLongLong() * powerOfTen(def_.scale));
        const double x = isText ? base::parseAmount(text, &ok) : v.toDouble(&ok);
        if (!ok)
            badValue(*this, v);
        return QVariant::fromValue(scaledNumeric(x, def_.scale));
    }
    case FieldType::Date:
        if (typeId == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (typeId == QMetaType::QDate)
            return v;
        if (isText) {
            QDate d = db::text::parseDate(text, &ok);
            // When the text is not accepted as a date, it is tried as a date with time and the
            // time is dropped.
            if (!ok) {
                const QDateTime dt = db::text::parseDateTime(text, &ok);
                d = dt.date();
            }
            if (ok)
                return d;
        }
        badValue(*this, v);
    case FieldType::Time:
        if (typeId == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (typeId == QMetaType::QTime)
            return v;
        if (isText) {
            const QTime t = db::text::parseTime(text, &ok);
            if (ok)
                return t;
        }
        badValue(*this, v);
    case FieldType::Timestamp:
        if (typeId == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (typeId == QMetaType::QDateTime)
            return v;
        if (isText) {
            const QDateTime dt = db::text::parseDateTime(text, &ok);
            if (ok)
                return dt;
        }
        badValue(*this, v);
    case FieldType::Boolean:
        if (isText) {
            // Letter case and outer spaces do not matter; a text outside the two lists throws
            // instead of counting as false.
            const QString t = text.trimmed().toUpper();
            if (t == u"TRUE" || t == u"S" || t == u"1" || t == u"T")
                return true;
            if (t == u"FALSE" || t == u"N" || t == u"0" || t == u"F")
                return false;
            badValue(*this, v);
        }
        return v.toBool();
    case FieldType::Blob:
        if (typeId == QMetaType::QByteArray)
            return v;
        // Binary columns that hold text keep it in the database's code page.
        return base::toCp1252(v.toString());
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
    // Floats, dates and timestamps get explicit text forms, since QVariant's own toString would
    // not give the pt-BR ones.
    case FieldType::Unknown: {
        QString s;
        if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            s = base::floatToStr(v.toDouble());
        else if (typeId == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (typeId == QMetaType::QDateTime)
            s = Value(FieldType::Timestamp, v).asString();
        else if (typeId == QMetaType::QByteArray)
            s = base::fromCp1252(v.toByteArray());
        else
            s = v.toString();
        return cutToColumn(std::move(s), def_);
    }
    }
    return v;
}

QVariant Field::fromStorage(const QVariant& stored) const
{
    if (!stored.isValid())
        return {};
    // 1234 at scale 2 comes back as 12.34, a double; valueOf keeps the integer and its scale
    // together instead.
    if (def_.type == FieldType::Numeric)
        return double(stored.toLongLong()) / double(powerOfTen(def_.scale));
    return stored;
}

namespace {

// Null keeps the column's type. A Numeric passes on its integer and scale without going through
// double, and an Unknown column is built from the stored variant alone.
Value valueOf(const Field& f, const QVariant& stored)
{
    if (!stored.isValid())
        return Value::null(f.type());
    if (f.type() == FieldType::Numeric)
        return Value::scaled(stored.toLongLong(), f.scale());
    if (f.type() == FieldType::Unknown)
        return Value::fromVariant(stored);
    return Value(f.type(), stored);
}

} // namespace

Value Field::toDbValue(const QVariant& stored) const
{
    return valueOf(*this, stored);
}

QString Field::displayTextOf(const QVariant& stored) const
{
    if (!stored.isValid())
        return {};
    // A mask applies only to numbers, dates and times; other types go on to their plain text below
    // even when one is set.
    if (!displayFormat_.isEmpty()) {
        switch (def_.type) {
        case FieldType::Numeric:
            // Currency counts ten-thousandths, so the stored integer is scaled up exactly: 1234 at
            // scale 2 becomes 123400. Above 4 decimals that power would be negative, and the value
            // goes through double instead.
            if (def_.scale <= 4)
                return base::formatFloat(displayFormat_,
                                         base::Currency::fromRaw(stored.toLongLong() * powerOfTen(4 - def_.scale)));
            return base::formatFloat(displayFormat_, fromStorage(stored).toDouble());
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
        case FieldType::Float:
        case FieldType::Double:
            return base::formatFloat(displayFormat_, stored.toDouble());
        case FieldType::Date:
            return base::formatDateTime(displayFormat_, stored.toDate());
        case FieldType::Timestamp:
            return base::formatDateTime(displayFormat_, stored.toDateTime());
        case FieldType::Time:
            // The time is put on a fixed day to make the QDateTime passed on; only the time part
            // means anything.
            return base::formatDateTime(displayFormat_, QDateTime(QDate(1899, 12, 30), stored.toTime()));
        default:
            break;
        }
    }
    if (def_.type == FieldType::Float || def_.type == FieldType::Double)
        return base::floatToStr(stored.toDouble());
    return valueOf(*this, stored).asString();
}

QVariant Field::value() const
{
    return fromStorage(dataSet_->currentStoredValue(index_));
}
Value Field::asValue() const
{
    return valueOf(*this, dataSet_->currentStoredValue(index_));
}
bool Field::isNull() const
{
    return !dataSet_->currentStoredValue(index_).isValid();
}
QString Field::asString() const
{
    const QVariant stored = dataSet_->currentStoredValue(index_);
    if (def_.type == FieldType::Float || def_.type == FieldType::Double)
        return stored.isValid() ? base::floatToStr(stored.toDouble()) : QString();
    return valueOf(*this, stored).asString();
}
int Field::asInteger() const
{
    return asValue().asInt();
}
qint64 Field::asInt64() const
{
    return asValue().asInt64();
}
double Field::asFloat() const
{
    return asValue().asDouble();
}
base::Currency Field::asCurrency() const
{
    return base::Currency::fromRaw(asValue().asCurrency());
}
QDateTime Field::asDateTime() const
{
    return asValue().asDateTime();
}
QDate Field::asDate() const
{
    return asValue().asDate();
}
QTime Field::asTime() const
{
    return asValue().asTime();
}
bool Field::asBoolean() const
{
    return asValue().asBool();
}
QByteArray Field::asBytes() const
{
    return asValue().asBytes();
}
QString Field::displayText() const
{
    return displayTextOf(dataSet_->currentStoredValue(index_));
}
QVariant Field::oldValue() const
{
    return fromStorage(dataSet_->oldStoredValue(index_));
}

void Field::setValue(const QVariant& value)
{
    // toStorage runs before the dataset is touched, so a value that does not convert throws and
    // leaves the record as it was.
    dataSet_->setCurrentStoredValue(index_, toStorage(value));
}

QVariant Field::integerToStorage(qint64 value) const
{
    // Integer columns store the qint64 as given. Others need the full conversion: 7 becomes 700 in
    // a Numeric of scale 2 and the text "7" in a text column.
    if (def_.type == FieldType::SmallInt || def_.type == FieldType::Integer || def_.type == FieldType::BigInt)
        return QVariant::fromValue(value);
    return toStorage(QVariant::fromValue(value));
}

// A row written field by field (a scan's item) stores the common types
// without the round trip through a plain value.
void Field::setAsInteger(qint64 value)
{
    dataSet_->setCurrentStoredValue(index_, integerToStorage(value));
}

void Field::setAsFloat(double value)
{
    if (def_.type == FieldType::Float || def_.type == FieldType::Double)
        dataSet_->setCurrentStoredValue(index_, value);
    else if (def_.type == FieldType::Numeric)
        dataSet_->setCurrentStoredValue(index_, QVariant::fromValue(scaledNumeric(value, def_.scale)));
    else
        setValue(value);
}

void Field::setAsString(const QString& text)
{
    // An empty text is stored as null even in a text column, whereas setValue with an empty
    // QString keeps an empty text there.
    if (text.isEmpty())
        setValue(QVariant());
    else if (!isTextType(def_.type))
        setValue(text);
    else
        dataSet_->setCurrentStoredValue(index_, cutToColumn(text, def_));
}

void Field::setAsCurrency(const base::Currency& value)
{
    if (def_.type == FieldType::Numeric && def_.scale <= 4) {
        // Exact: ten-thousandths to the column's scale, half away from zero.
        const qint64 divisor = powerOfTen(4 - def_.scale);
        qint64 raw = value.raw();
        // Division cuts toward zero and the remainder keeps the sign, so rounding works alike on
        // both sides: at scale 2, 12350 leaves 123 and 50 and becomes 124, -12350 becomes -124,
        // and 12345 stays at 123.
        const qint64 rest = raw % divisor;
        raw /= divisor;
        if (2 * std::llabs(rest) >= divisor)
            raw += rest > 0 ? 1 : -1;
        dataSet_->setCurrentStoredValue(index_, QVariant::fromValue(raw));
        return;
    }
    // Finer scales and other column types go through double and the general conversion.
    setValue(value.toDouble());
}

} // namespace db
