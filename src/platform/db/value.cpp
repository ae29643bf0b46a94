/*
 * Converts one database value into whatever type the caller asks for. type_ decides how data_ is
 * read, and the conversions that read data_ test null_ first. Numerics stay a qint64 with a
 * separate scale_, and rescale moves them between scales in integer arithmetic; floating and text
 * values go through double when a scaled result is wanted. Currency and comparisons with a numeric
 * both rest on asScaledInt64.
 */
#include "platform/db/value.h"

#include "platform/db/power_of_ten.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

// raw / 10^from as raw' / 10^to, rounding half away from zero.
qint64 rescale(qint64 raw, int from, int to)
{
    if (to >= from)
        return raw * powerOfTen(to - from);
    const qint64 divisor = powerOfTen(from - to);
    const qint64 quotient = raw / divisor;
    const qint64 remainder = raw % divisor;
    // Division truncates toward zero, so the remainder decides the rounding: -12345 from scale 2
    // to 1 gives -1234 remainder -5, hence -1235. The sign comes from raw because the quotient may
    // be 0, as for -5 from scale 1 to 0, which gives -1.
    if (2 * std::abs(remainder) >= divisor)
        return quotient + (raw < 0 ? -1 : 1);
    return quotient;
}

qint64 roundHalfAway(double v)
{
    return static_cast<qint64>(std::round(v));
}

// Shortest decimal text with a decimal comma, trailing zeros dropped.
QString decimalText(qint64 raw, int scale)
{
    if (scale <= 0)
        return QString::number(raw);
    const bool negative = raw < 0;
    // Negated as unsigned because the smallest qint64 has no positive counterpart. The sign is put
    // back at the end, since a whole part of 0 would lose it: -5 at scale 2 is "-0,05".
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    const quint64 divisor = static_cast<quint64>(powerOfTen(scale));
    QString text = QString::number(magnitude / divisor);
    // Padding on the left keeps the zeros after the comma: 1205 at scale 2 leaves 5, which becomes
    // "05" and gives "12,05". Zeros on the right are then dropped, so 1250 gives "12,5" and 1200
    // just "12".
    QString fraction = QString::number(magnitude % divisor).rightJustified(scale, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

QString floatText(double v)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0,3"; from 1e15 on, the
    // 'g' format switches to an exponent.
    QString text = QString::number(v, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

// null_ reads the member data_, not the moved-from argument, which works because data_ is declared
// before null_ in the class; keep that order.
Value::Value(FieldType type, QVariant data) : type_(type), data_(std::move(data)), null_(!data_.isValid()) {}

Value Value::scaled(qint64 raw, int scale)
{
    Value v(FieldType::Numeric, QVariant::fromValue(raw));
    v.scale_ = scale;
    return v;
}

Value Value::null(FieldType type)
{
    Value v;
    v.type_ = type;
    return v;
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Value();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(FieldType::Boolean, v.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The smaller integers are widened so that raw() holds a qint64 for them too.
        return Value(FieldType::Integer, QVariant::fromValue(v.toLongLong()));
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Value(FieldType::BigInt, QVariant::fromValue(v.toLongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return Value(FieldType::Double, v.toDouble());
    case QMetaType::QDate:
        return Value(FieldType::Date, v);
    case QMetaType::QTime:
        return Value(FieldType::Time, v);
    case QMetaType::QDateTime:
        return Value(FieldType::Timestamp, v);
    case QMetaType::QByteArray:
        return Value(FieldType::Blob, v);
    default:
        return Value(FieldType::VarChar, v.toString());
    }
}

QString Value::asString() const
{
    if (null_)
        return {};
    switch (type_) {
    case FieldType::Numeric:
        return decimalText(data_.toLongLong(), scale_);
    case FieldType::Float:
    case FieldType::Double:
        return floatText(data_.toDouble());
    case FieldType::Date:
        return data_.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return data_.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Timestamp: {
        const QDateTime dt = data_.toDateTime();
        // A timestamp at exactly midnight shows the date alone, so its text cannot be told from
        // that of a plain date.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Boolean:
        return data_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Each byte becomes the character of the same number, so the text is only readable if the
        // bytes are Latin-1.
        if (data_.typeId() == QMetaType::QByteArray)
            return QString::fromLatin1(data_.toByteArray());
        return data_.toString();
    }
}

qint64 Value::asInt64() const
{
    if (null_)
        return 0;
    switch (type_) {
    case FieldType::Numeric:
        return rescale(data_.toLongLong(), scale_, 0);
    case FieldType::Float:
    case FieldType::Double:
        return roundHalfAway(data_.toDouble());
    case FieldType::Boolean:
        return data_.toBool() ? 1 : 0;
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
        // Text must be a whole number: "12,5" does not parse and gives 0, whereas asDouble() reads
        // it as 12.5.
        return data_.toString().trimmed().toLongLong();
    default:
        return data_.toLongLong();
    }
}

int Value::asInt() const
{
    return static_cast<int>(asInt64());
}

double Value::asDouble() const
{
    if (null_)
        return 0.0;
    switch (type_) {
    case FieldType::Numeric:
        return static_cast<double>(data_.toLongLong()) / static_cast<double>(powerOfTen(scale_));
    case FieldType::Boolean:
        return data_.toBool() ? 1.0 : 0.0;
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob: {
        QString text = data_.toString().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return text.toDouble();
    }
    default:
        return data_.toDouble();
    }
}

bool Value::asBool() const
{
    if (null_)
        return false;
    switch (type_) {
    case FieldType::Boolean:
        return data_.toBool();
    case FieldType::Char:
    case FieldType::VarChar: {
        // Only these three texts count as true, in either case and with blanks around them
        // ignored; "10" is false here although the number 10 is true.
        const QString t = data_.toString().trimmed().toUpper();
        return t == QLatin1String("TRUE") || t == QLatin1String("S") || t == QLatin1String("1");
    }
    default:
        return asInt64() != 0;
    }
}

qint64 Value::asScaledInt64(int scale) const
{
    if (null_)
        return 0;
    // Numerics never pass through double here, so digits beyond its precision survive.
    if (type_ == FieldType::Numeric)
        return rescale(data_.toLongLong(), scale_, scale);
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return data_.toLongLong() * powerOfTen(scale);
    default:
        // Text also ends up here by way of asDouble(): "1,5" at scale 2 gives 150.
        return roundHalfAway(asDouble() * static_cast<double>(powerOfTen(scale)));
    }
}

qint64 Value::asCurrency() const
{
    return asScaledInt64(4);
}

QDate Value::asDate() const
{
    if (null_)
        return {};
    if (type_ == FieldType::Timestamp)
        return data_.toDateTime().date();
    // Text is read only in the form asString() writes for dates; anything else, even a date
    // followed by a time, gives an invalid date.
    if (type_ == FieldType::Char || type_ == FieldType::VarChar)
        return QDate::fromString(data_.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    return data_.toDate();
}

QTime Value::asTime() const
{
    if (null_)
        return {};
    if (type_ == FieldType::Timestamp)
        return data_.toDateTime().time();
    return data_.toTime();
}

QDateTime Value::asDateTime() const
{
    if (null_)
        return {};
    if (type_ == FieldType::Date)
        return QDateTime(data_.toDate(), QTime(0, 0));
    return data_.toDateTime();
}

QByteArray Value::asBytes() const
{
    if (null_)
        return {};
    if (data_.typeId() == QMetaType::QByteArray)
        return data_.toByteArray();
    return asString().toUtf8();
}

QVariant Value::toVariant() const
{
    if (null_)
        return {};
    switch (type_) {
    case FieldType::Numeric:
        return asDouble();
    case FieldType::SmallInt:
    case FieldType::Integer:
        return static_cast<int>(data_.toLongLong());
    default:
        return data_;
    }
}

bool Value::operator==(const Value& other) const
{
    // Unlike in SQL, two nulls are equal, whatever their types, and a null never equals a value.
    if (null_ || other.null_)
        return null_ == other.null_;
    if (type_ == FieldType::Numeric || other.type_ == FieldType::Numeric) {
        // The finer scale is used for both sides, so 1.5 kept as 15 and 1.50 kept as 150 are both
        // compared as 150. A double on the other side is rounded to that scale first: 1.504 equals
        // a numeric 1.50.
        const int scale = std::max(scale_, other.scale_);
        return asScaledInt64(scale) == other.asScaledInt64(scale);
    }
    // The types themselves are not compared, so an Integer 5 equals a BigInt 5 when both hold a
    // qint64.
    return data_ == other.data_;
}

} // namespace db
