#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace db {

enum class FieldType {
    Unknown,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Double,
    Numeric, // NUMERIC/DECIMAL with a scale: kept exact as a scaled integer
    Char,
    VarChar,
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob, // BLOB SUB_TYPE TEXT: a QString
    Blob, // any other blob: raw bytes
};

// Integer, floating or exact decimal: shown right-aligned, typed as a number.
inline bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        return true;
    default:
        return false;
    }
}

// One column of a result (or output of a procedure).
struct FieldInfo {
    QString name; // alias as written in the select list (what field(name) finds)
    QString fieldName; // underlying column name, empty for expressions
    QString relation; // table/view/procedure the column comes from, empty for expressions
    FieldType type = FieldType::Unknown;
    int size = 0; // characters for Char/VarChar, bytes otherwise
    int scale = 0; // digits after the decimal point (Numeric only)
    bool nullable = true;
};

// A value read from (or bound to) the database.
// Conversions follow the habits of the shop's program: asString of numbers uses
// a decimal comma and no thousands separator ("1234,5"), dates are dd/mm/yyyy,
// times hh:nn:ss, timestamps "dd/mm/yyyy hh:nn:ss" (date only at midnight),
// booleans "True"/"False". Null reads as 0, "", an invalid date, or empty bytes.
class Value {
public:
    Value() = default; // null
    Value(FieldType type, QVariant data);
    // Exact decimal: raw / 10^scale (NUMERIC(15,2) 1234.56 = scaled(123456, 2)).
    static Value scaled(qint64 raw, int scale);
    static Value null(FieldType type = FieldType::Unknown);
    // From a plain QVariant (QString, int, qlonglong, double, bool, QDate, QTime,
    // QDateTime, QByteArray; an invalid or null QVariant is null).
    static Value fromVariant(const QVariant& v);

    FieldType type() const { return type_; }
    bool isNull() const { return null_; }

    QString asString() const;
    int asInt() const;
    qint64 asInt64() const;
    double asDouble() const;
    bool asBool() const;
    // Ten-thousandths (the Currency unit), exact for numerics of scale <= 4;
    // other numbers are rounded half away from zero.
    qint64 asCurrency() const;
    // The value times 10^scale, rounded half away from zero.
    qint64 asScaledInt64(int scale) const;
    int scale() const { return scale_; }
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    QString displayText() const { return asString(); }

    // Plain QVariant (numerics as double); invalid QVariant of the type's
    // metatype for null.
    QVariant toVariant() const;
    // Internal storage: qint64 for integers and numerics (raw scaled value),
    // double, QString, QDate, QTime, QDateTime, bool, QByteArray.
    const QVariant& raw() const { return data_; }

    bool operator==(const Value& other) const;

private:
    FieldType type_ = FieldType::Unknown;
    QVariant data_;
    int scale_ = 0;
    bool null_ = true;
};

} // namespace db
