/*
 * Translates between Values and the raw message buffers that Firebird exchanges with a statement.
 * describeSlots records where each column or parameter lies and how it is typed, and the other
 * functions work from those slots. On the way out, decodeValue builds Values, while decodeText and
 * decodeNumber read simple columns without one. On the way in, checkFits tests a value against the
 * slot the statement expects, inputSlotFor picks the type to send it as, and encodeValue writes it
 * once the slot has its place in a message.
 */
#include "platform/db/sql_query_message.h"

#include "platform/db/value_fit.h"

#include "platform/db/error.h"
#include "platform/db/message_bytes.h"
#include "platform/db/power_of_ten.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

namespace db::detail {

using namespace Firebird;

namespace {

// Slot lengths are in bytes while column sizes are in characters: a VARCHAR(10) in UTF-8 has
// length 40, and 40 / 4 gives back 10. Character sets not listed are counted at one byte each.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case kCharSetUtf8:
        return 4;
    case kCharSetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

// Firebird counts days from 17 November 1858; kDayZero shifts that to Qt's Julian day. encodeValue
// subtracts the same constant, so the two must stay in step.
QDate toDate(ISC_DATE d)
{
    return QDate::fromJulianDay(d + kDayZero);
}

// ISC_TIME counts ten-thousandths of a second. The whole division drops what is finer than a
// millisecond: 10:00:00.1239 reads as 10:00:00.123.
QTime toTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / kTimeUnitsPerMs));
}

// A local date-time costs a time-zone lookup to build; rows written or read
// together often carry the same stamp (a default of the current time), so the
// last one built is kept.
QDateTime toDateTime(const ISC_TIMESTAMP& ts)
{
    // One copy per thread, so no lock is needed.
    thread_local ISC_TIMESTAMP lastStamp{};
    thread_local QDateTime last;
    thread_local bool kept = false;
    // The flag is needed because an all-zero stamp is a real moment and would otherwise match the
    // initial lastStamp, returning a QDateTime that was never built.
    if (!kept || ts.timestamp_date != lastStamp.timestamp_date || ts.timestamp_time != lastStamp.timestamp_time) {
        last = QDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time));
        lastStamp = ts;
        kept = true;
    }
    return last;
}

// The UTF-8 of a text of the basic plane into room for three bytes a unit;
// -1 on a surrogate, which the caller leaves to Qt's own encoder.
qsizetype writeUtf8(QStringView text, char* out)
{
    char* const start = out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // One, two or three bytes by size of the unit: "ç" (U+00E7) becomes C3 A7 and "€" (U+20AC)
        // becomes E2 82 AC.
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (c.isSurrogate()) {
            // Bytes already written stay in the buffer, so the caller must overwrite them from the
            // start.
            return -1;
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out - start;
}

QString text(const char* data, unsigned size, bool padded)
{
    // CHAR comes padded to its byte length; the blanks are not data.
    if (padded)
        while (size > 0 && data[size - 1] == ' ')
            --size;
    // Trailing blanks of a VARCHAR reach this point untouched, since they were stored on purpose;
    // a CHAR holding nothing but blanks becomes an empty string.
    return QString::fromUtf8(data, static_cast<qsizetype>(size));
}

Value textValue(FieldType type, const char* data, unsigned size, unsigned charSet)
{
    // OCTETS columns hold bytes, not characters: nothing is trimmed or converted, because a
    // trailing 0x20 may be data.
    if (charSet == kCharSetOctets)
        return Value(type, QByteArray(data, static_cast<int>(size)));
    return Value(type, text(data, size, type == FieldType::Char));
}

} // namespace

// Slot i describes column or parameter i. The offsets belong to this metadata and hold only for
// buffers laid out by it.
std::vector<Slot> describeSlots(ThrowStatusWrapper* st, IMessageMetadata* meta)
{
    std::vector<Slot> result;
    const unsigned count = meta->getCount(st);
    result.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Slot s;
        // The lowest bit marks a nullable column. Clearing it lets the type be compared with the
        // SQL_ constants, as 449 becomes SQL_VARYING, 448.
        s.type = meta->getType(st, i) & ~1u;
        s.subType = meta->getSubType(st, i);
        s.scale = meta->getScale(st, i);
        s.length = meta->getLength(st, i);
        s.charSet = meta->getCharSet(st, i);
        s.offset = meta->getOffset(st, i);
        s.nullOffset = meta->getNullOffset(st, i);
        result.push_back(s);
    }
    return result;
}

FieldType fieldTypeOf(const Slot& s)
{
    // NUMERIC and DECIMAL columns travel as whole numbers with a negative scale: NUMERIC(9,2) is
    // an SQL_LONG with scale -2 and has to be reported as Numeric, not Integer.
    const bool scaled = s.scale < 0;
    switch (s.type) {
    case SQL_SHORT:
        return scaled ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG:
        return scaled ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64:
        return scaled ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT:
        return FieldType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Double;
    case SQL_TEXT:
        return FieldType::Char;
    case SQL_VARYING:
        return FieldType::VarChar;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_BLOB:
        // Subtype 1 is Firebird's text blob; other subtypes are treated as bytes.
        return s.subType == 1 ? FieldType::TextBlob : FieldType::Blob;
    default:
        return FieldType::Unknown;
    }
}

FieldInfo describeField(ThrowStatusWrapper* st, IMessageMetadata* meta, unsigned i, const Slot& slot)
{
    FieldInfo info;
    info.name = QString::fromUtf8(meta->getAlias(st, i));
    info.fieldName = QString::fromUtf8(meta->getField(st, i));
    info.relation = QString::fromUtf8(meta->getRelation(st, i));
    if (info.relation.isEmpty())
        info.fieldName.clear(); // Firebird names expressions by their operator ("ADD")
    // A column without an alias takes its field name; for an unnamed expression both remain empty.
    if (info.name.isEmpty())
        info.name = info.fieldName;
    info.type = fieldTypeOf(slot);
    // Turned positive for callers: the slot's -2 becomes two decimal places.
    info.scale = slot.scale < 0 ? -slot.scale : 0;
    info.nullable = meta->isNullable(st, i);
    if (info.type == FieldType::Char || info.type == FieldType::VarChar)
        info.size = static_cast<int>(slot.length) / bytesPerChar(slot.charSet);
    else
        info.size = static_cast<int>(slot.length);
    return info;
}

// The caller passes the type, normally worked out once per column by fieldTypeOf, and it labels
// the Value. Scaled integers are the exception, as Value::scaled sets their type.
Value decodeValue(const unsigned char* buffer, const Slot& s, FieldType type, const BlobReader& readBlob)
{
    // A nonzero indicator means null, and the data bytes then carry nothing to read. The typed
    // null keeps the column's type known.
    if (load<short>(buffer + s.nullOffset) != 0)
        return Value::null(type);
    const unsigned char* p = buffer + s.offset;
    switch (s.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // Loaded at the exact signed width and then widened, so negative numbers keep their sign.
        const qint64 raw = s.type == SQL_SHORT ? load<qint16>(p)
            : s.type == SQL_LONG               ? load<qint32>(p)
                                               : load<qint64>(p);
        if (s.scale < 0)
            return Value::scaled(raw, -s.scale);
        return Value(type, QVariant::fromValue(raw));
    }
    case SQL_FLOAT:
        return Value(type, static_cast<double>(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value(type, load<double>(p));
    case SQL_TEXT:
        return textValue(type, reinterpret_cast<const char*>(p), s.length, s.charSet);
    case SQL_VARYING:
        // A VARYING starts with a two-byte length, followed by the text. The slot's length is only
        // the maximum and would take in leftover bytes.
        return textValue(type, reinterpret_cast<const char*>(p + 2), load<quint16>(p), s.charSet);
    case SQL_TYPE_DATE:
        return Value(type, toDate(load<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return Value(type, toTime(load<ISC_TIME>(p)));
    case SQL_TIMESTAMP:
        return Value(type, toDateTime(load<ISC_TIMESTAMP>(p)));
    case SQL_BOOLEAN:
        return Value(type, *p != 0);
    case SQL_BLOB: {
        // The message holds just the blob's eight-byte id; the contents are fetched through the
        // callback.
        const QByteArray bytes = readBlob(load<ISC_QUAD>(p));
        if (type == FieldType::TextBlob)
            return Value(type, QString::fromUtf8(bytes));
        return Value(type, bytes);
    }
    default:
        // Types without a case above, such as INT128 or the time zone types, are refused here and
        // not misread.
        throw Error(QStringLiteral("Unsupported column type %1").arg(s.type));
    }
}

// Returns nullopt for "not a character column, decode it another way" and an empty string for a
// null column; callers must keep the two apart.
std::optional<QString> decodeText(const unsigned char* buffer, const Slot& s)
{
    if (s.charSet == kCharSetOctets || (s.type != SQL_TEXT && s.type != SQL_VARYING))
        return std::nullopt;
    if (load<short>(buffer + s.nullOffset) != 0)
        return QString();
    const auto* p = reinterpret_cast<const char*>(buffer + s.offset);
    if (s.type == SQL_TEXT)
        return text(p, s.length, true);
    return text(p + 2, load<quint16>(buffer + s.offset), false);
}

std::optional<double> decodeNumber(const unsigned char* buffer, const Slot& s)
{
    // Null is tested before any load, and a null in a numeric column gives 0. Other types return
    // nullopt even when null.
    const bool null = load<short>(buffer + s.nullOffset) != 0;
    const unsigned char* p = buffer + s.offset;
    qint64 raw = 0;
    switch (s.type) {
    case SQL_SHORT:
        raw = null ? 0 : load<qint16>(p);
        break;
    case SQL_LONG:
        raw = null ? 0 : load<qint32>(p);
        break;
    case SQL_INT64:
        raw = null ? 0 : load<qint64>(p);
        break;
    case SQL_FLOAT:
        return null ? 0.0 : static_cast<double>(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return null ? 0.0 : load<double>(p);
    default:
        return std::nullopt;
    }
    // A raw 1250 with scale -2 is divided by powerOfTen(2), which is 100, and gives 12.5.
    return s.scale < 0 ? static_cast<double>(raw) / static_cast<double>(powerOfTen(-s.scale))
                       : static_cast<double>(raw);
}

// Compares a value with the slot the statement expects, before conversion by the engine, so the
// error can name the parameter and the reason. Nulls and byte arrays are not tested.
void checkFits(const Value& value, const Slot& target, int parameter)
{
    if (value.isNull() || value.raw().typeId() == QMetaType::QByteArray)
        return;
    using Reason = ValueDoesNotFit::Reason;
    const bool text = target.type == SQL_TEXT || target.type == SQL_VARYING;
    const bool textBlob = target.type == SQL_BLOB && target.subType == 1;
    // Character set 0 is NONE, which gives the bytes no character meaning, so a limit in
    // characters would not apply there.
    const bool characters = target.charSet != kCharSetOctets && target.charSet != 0;
    // Numbers bound to a text column skip this branch and also find no limit in the switch below,
    // so they pass untested.
    if ((text || textBlob) && characters && !isNumeric(value.type())) {
        const QString string = value.asString();
        if (text) {
            // Blanks past the size are dropped by the engine, as CHAR pads.
            qsizetype end = string.size();
            while (end > 0 && string[end - 1] == u' ')
                --end;
            // The limit is in characters, not bytes or UTF-16 units: a UTF-8 column of 40 bytes
            // has room for 10, however many bytes the text itself takes.
            const int room = static_cast<int>(target.length) / bytesPerChar(target.charSet);
            if (characterCount(QStringView(string).left(end)) > room)
                throw ValueDoesNotFit(Reason::TooLong, {}, parameter, room);
        }
        if (const QString bad = unstorableCharacters(string); !bad.isEmpty())
            throw ValueDoesNotFit(Reason::Characters, bad, parameter, 0);
        return;
    }
    // The largest stored whole number for each integer type, before the scale is applied.
    double limit = 0;
    switch (target.type) {
    case SQL_SHORT:
        limit = 32767.0;
        break;
    case SQL_LONG:
        limit = 2147483647.0;
        break;
    case SQL_INT64:
        limit = 9223372036854775807.0;
        break;
    default:
        return;
    }
    bool ok = true;
    // Text bound to a number column is tested when it reads as a number; otherwise ok turns false
    // and the engine is left to judge it.
    const double number = isNumeric(value.type()) ? value.asDouble() : value.asString().trimmed().toDouble(&ok);
    // The scale is applied first: in a SMALLINT with scale -2, 327.67 becomes 32767 and passes,
    // while 328 becomes 32800 and throws. The comparison is written negated so that a NaN, which
    // compares false, is refused too.
    if (ok && !(std::fabs(number) * std::pow(10.0, -target.scale) < limit + 1.0))
        throw ValueDoesNotFit(Reason::TooLarge, {}, parameter, 0);
}

// Chooses the type by the value, not the column, and leaves the conversion to the engine. Apart
// from a kept target, the slot has no offsets yet; it must be laid out in a message before
// encodeValue can use it.
Slot inputSlotFor(const Value& value, const Slot& target)
{
    if (value.isNull() || target.type == SQL_BLOB)
        return target; // nulls keep the expected type; blobs are written as blobs
    Slot s;
    const bool targetIsText = target.type == SQL_TEXT || target.type == SQL_VARYING;
    auto varying = [&](qsizetype bytes, unsigned charSet) {
        s.type = SQL_VARYING;
        s.charSet = charSet;
        // Room for the declared size, so most runs reuse the same message layout.
        const unsigned wanted = static_cast<unsigned>(std::max<qsizetype>(bytes, 1));
        // For a text column, 12 bytes into a 40-byte column still ask for 40, and 50 bytes ask for
        // 50. For other targets the size is rounded up to a multiple of 64, so 70 bytes ask for
        // 128 and small changes of length keep the same layout.
        const unsigned room = targetIsText ? std::max(target.length, wanted) : ((wanted + 63) / 64) * 64;
        s.length = room;
    };
    switch (value.type()) {
    case FieldType::Numeric:
        s.type = SQL_INT64;
        // A Value counts decimal places as positive, Firebird's scale as negative.
        s.scale = -value.scale();
        s.length = 8;
        break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Boolean:
        // Whole numbers and booleans are sent as a boolean only to a boolean target; elsewhere
        // they go as a 64-bit integer that the engine narrows.
        if (target.type == SQL_BOOLEAN) {
            s.type = SQL_BOOLEAN;
            s.length = 1;
        } else {
            s.type = SQL_INT64;
            s.length = 8;
        }
        break;
    case FieldType::Float:
    case FieldType::Double:
        s.type = SQL_DOUBLE;
        s.length = 8;
        break;
    case FieldType::Date:
        s.type = SQL_TYPE_DATE;
        s.length = sizeof(ISC_DATE);
        break;
    case FieldType::Time:
        s.type = SQL_TYPE_TIME;
        s.length = sizeof(ISC_TIME);
        break;
    case FieldType::Timestamp:
        s.type = SQL_TIMESTAMP;
        s.length = sizeof(ISC_TIMESTAMP);
        break;
    case FieldType::Blob:
        // Reached when bytes go to something other than a blob, since blob targets returned at the
        // top.
        varying(value.asBytes().size(), kCharSetOctets);
        break;
    default:
        // A byte array under a character type is still sent as OCTETS, so its bytes are not taken
        // for UTF-8.
        if (value.raw().typeId() == QMetaType::QByteArray) {
            varying(value.raw().toByteArray().size(), kCharSetOctets);
        } else {
            // A UTF-8 text takes at most three bytes per UTF-16 unit: when that
            // fits the column, the exact size is not needed.
            const QString text = value.asString();
            const qsizetype most = text.size() * 3;
            varying(targetIsText && most <= qsizetype(target.length) ? most : text.toUtf8().size(), kCharSetUtf8);
        }
        break;
    }
    return s;
}

// The slot must carry the offsets of the message that buffer belongs to, and its type must be one
// that inputSlotFor yields. Blobs are written out first through writeBlob, and only their id goes
// into the buffer.
void encodeValue(unsigned char* buffer, const Slot& s, const Value& value, const BlobWriter& writeBlob)
{
    // An invalid date or timestamp has no day number to store, so it is written as NULL.
    const bool isNull = value.isNull() || (value.type() == FieldType::Date && !value.asDate().isValid())
        || (value.type() == FieldType::Timestamp && !value.asDateTime().isValid());
    store<short>(buffer + s.nullOffset, isNull ? -1 : 0);
    if (isNull)
        return;
    unsigned char* p = buffer + s.offset;
    switch (s.type) {
    case SQL_INT64:
        // With scale -2 the value is asked for in hundredths, so 12.5 is stored as 1250.
        store<qint64>(p, s.scale < 0 ? value.asScaledInt64(-s.scale) : value.asInt64());
        break;
    case SQL_DOUBLE:
        store<double>(p, value.asDouble());
        break;
    case SQL_BOOLEAN:
        *p = value.asBool() ? FB_TRUE : FB_FALSE;
        break;
    case SQL_TYPE_DATE:
        store<ISC_DATE>(p, static_cast<ISC_DATE>(value.asDate().toJulianDay() - kDayZero));
        break;
    case SQL_TYPE_TIME:
        // The last millisecond of a day, 86399999, gives 863999990 units, which fits the 32 bits
        // of ISC_TIME.
        store<ISC_TIME>(p, static_cast<ISC_TIME>(value.asTime().msecsSinceStartOfDay()) * kTimeUnitsPerMs);
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = value.asDateTime();
        ISC_TIMESTAMP ts;
        ts.timestamp_date = static_cast<ISC_DATE>(dt.date().toJulianDay() - kDayZero);
        ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * kTimeUnitsPerMs;
        store<ISC_TIMESTAMP>(p, ts);
        break;
    }
    case SQL_VARYING: {
        if (s.charSet != kCharSetOctets) {
            const QString text = value.asString();
            // Three bytes a unit is the worst case: 12 units need 36 and fit a 40-byte slot, while
            // 14 need 42 and take the measured way below.
            if (qsizetype(s.length) >= text.size() * 3) {
                // Room for the longest encoding: written in place, without a copy.
                if (const qsizetype written = writeUtf8(text, reinterpret_cast<char*>(p + 2)); written >= 0) {
                    // The length goes in front of the text but is known only after the text is
                    // written.
                    store<quint16>(p, static_cast<quint16>(written));
                    break;
                }
            }
        }
        // Reached for bytes, for a slot without room for the worst case, and for text with
        // surrogates, whose partly written bytes are overwritten here.
        const QByteArray bytes = s.charSet == kCharSetOctets ? value.asBytes() : value.asString().toUtf8();
        // The copy below would run past the slot into its neighbours in the message, so a longer
        // value has to stop here.
        if (static_cast<unsigned>(bytes.size()) > s.length)
            throw Error(
                QStringLiteral("Parameter value too long (%1 bytes, room for %2)").arg(bytes.size()).arg(s.length));
        store<quint16>(p, static_cast<quint16>(bytes.size()));
        std::memcpy(p + 2, bytes.constData(), static_cast<size_t>(bytes.size()));
        break;
    }
    case SQL_BLOB: {
        const bool text = s.subType == 1;
        const bool binaryValue = value.raw().typeId() == QMetaType::QByteArray;
        // A byte array bound to a text blob is written as it stands; other values are turned into
        // UTF-8 text first.
        const QByteArray bytes = (text && !binaryValue) ? value.asString().toUtf8() : value.asBytes();
        store<ISC_QUAD>(p, writeBlob(bytes, text));
        break;
    }
    default:
        // Nothing else is chosen by inputSlotFor for a non-null value except a
        // kept target type; let Firebird convert from text.
        throw Error(QStringLiteral("Cannot bind a value to a parameter of type %1").arg(s.type));
    }
}

} // namespace db::detail
