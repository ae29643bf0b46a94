/*
 * Reads and writes the big-endian values that report records are made of. Reader walks a block it
 * does not own: a fetch moves the position only after checking what is left, and bad data ends in
 * damaged(), which throws FileError. Writer collects bytes in its stage and appends them to the
 * target array when the stage is full, on flush() or on destruction, so the target is complete
 * only after one of the last two. Nothing in the bytes names a type, so values must be read in the
 * order they were written.
 */
#include "platform/report/qrp_bytes.h"

#include "platform/report/qrp_file.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace report::qrp {

namespace {
constexpr qint64 kMaxStringBytes = 4 * 1024 * 1024;
} // namespace

void damaged(const char* what)
{
    throw FileError(std::string("report file damaged: ") + what);
}

// --- reader -------------------------------------------------------------------

quint16 Reader::u16()
{
    return qFromBigEndian<quint16>(take(2));
}
quint32 Reader::u32()
{
    return qFromBigEndian<quint32>(take(4));
}
quint64 Reader::u64()
{
    return qFromBigEndian<quint64>(take(8));
}

double Reader::f64()
{
    const quint64 bits = u64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double Reader::real(double min, double max, const char* what)
{
    const double value = f64();
    // NaN would pass both comparisons, since each is false for it, so isfinite is tested as well.
    if (!std::isfinite(value) || value < min || value > max)
        damaged(what);
    return value;
}

bool Reader::flag()
{
    const quint8 value = u8();
    if (value > 1)
        damaged("bad flag");
    return value == 1;
}

quint32 Reader::count(qint64 minBytes, qint64 max, const char* what)
{
    const quint32 value = u32();
    // Bounds what a caller may allocate: 1000 items of at least 13 bytes need 13000 bytes left.
    // Widening to 64 bits first keeps the product from wrapping.
    if (qint64(value) > max || qint64(value) * minBytes > remaining())
        damaged(what);
    return value;
}

QString Reader::utf8()
{
    const quint32 length = u32();
    if (length > kMaxStringBytes)
        damaged("text too long");
    const char* at = take(length);
    return QString::fromUtf8(at, length);
}

quint32 Reader::varCount(qint64 minBytes, qint64 max, const char* what)
{
    const quint64 value = varint();
    // Compared unsigned, so a huge varint is refused before the cast could turn it negative.
    if (value > quint64(max) || qint64(value) * minBytes > remaining())
        damaged(what);
    return quint32(value);
}

void Reader::skipCompactReal(double min, double max, const char* what)
{
    qint64 n = 0;
    // For a limit of 10000 the whole number may reach 1000000.
    if (hundredths(&n, what)) {
        // The bounds are whole millimetres, so hundredths compare exactly.
        if (double(n) < min * 100 || double(n) > max * 100)
            damaged(what);
        return;
    }
    const double value = f64();
    if (!std::isfinite(value) || value < min || value > max)
        damaged(what);
}

void Reader::skipVarUtf8()
{
    const quint64 length = varint();
    if (length > quint64(kMaxStringBytes))
        damaged("text too long");
    take(qint64(length));
}

QString Reader::varUtf8()
{
    const quint64 length = varint();
    if (length > quint64(kMaxStringBytes))
        damaged("text too long");
    const char* at = take(qint64(length));
    // Most report texts are ASCII: widened as they are, the decoder only for the rest.
    if (length == 0)
        return QString::fromUtf8(at, 0);
    QString text(qsizetype(length), Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < qsizetype(length); ++i) {
        // One byte outside ASCII drops the partial text and decodes everything from the start. The
        // cast matters because char may be signed.
        if (quint8(at[i]) >= 0x80)
            return QString::fromUtf8(at, qsizetype(length));
        units[i] = char16_t(quint8(at[i]));
    }
    return text;
}

QString Reader::utf16()
{
    const quint32 length = u32();
    // QDataStream's mark for a null string; tested first because the odd-length check would refuse
    // it.
    if (length == 0xFFFFFFFF)
        return {};
    if (length % 2 != 0 || length > 2 * kMaxStringBytes)
        damaged("bad text");
    const char* at = take(length);
    QString text(qsizetype(length / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromBigEndian<quint16>(at + 2 * i));
    return text;
}

QByteArray Reader::bytes()
{
    const quint32 length = u32();
    if (length == 0xFFFFFFFF)
        return {};
    const char* at = take(length);
    return QByteArray(at, length);
}

// --- writer -------------------------------------------------------------------

void Writer::flush()
{
    if (used_ > 0)
        out_.append(stage_, used_);
    used_ = 0;
}

void Writer::put(const char* data, qsizetype size)
{
    // Staged bytes leave first to keep the order: with 100 staged, a block of 5000 flushes them
    // and is then appended directly, while one of 4000 is staged after the flush.
    if (size > kStage - used_) {
        flush();
        if (size > kStage) {
            out_.append(data, size);
            return;
        }
    }
    std::memcpy(stage_ + used_, data, std::size_t(size));
    used_ += int(size);
}

void Writer::u16(quint16 v)
{
    qToBigEndian(v, reserve(2));
    used_ += 2;
}
void Writer::u32(quint32 v)
{
    qToBigEndian(v, reserve(4));
    used_ += 4;
}
void Writer::u64(quint64 v)
{
    qToBigEndian(v, reserve(8));
    used_ += 8;
}
void Writer::f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}
void Writer::utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    u32(quint32(bytes.size()));
    put(bytes.constData(), bytes.size());
}
void Writer::bytes(const QByteArray& data)
{
    u32(quint32(data.size()));
    put(data.constData(), data.size());
}

void Writer::varUtf8(const QString& text)
{
    // Most report texts are ASCII: their UTF-8 is their code units, narrowed
    // as they are checked. Room is made first so that nothing is handed on
    // before the check is over.
    const qsizetype size = text.size();
    // Ten bytes are the longest varint, so a text of up to 4086 units fits the stage with its
    // length.
    if (size <= kStage - 10) {
        reserve(int(size) + 10);
        const int start = used_;
        varint(quint64(size));
        char* at = stage_ + used_;
        const QChar* units = text.constData();
        qsizetype i = 0;
        for (; i < size && units[i].unicode() < 0x80; ++i)
            at[i] = char(units[i].unicode());
        if (i == size) {
            used_ += int(size);
            return;
        }
        // Takes back the length just staged, which counted code units: é is one unit but two bytes
        // in UTF-8.
        used_ = start;
    }
    const QByteArray bytes = text.toUtf8();
    varint(quint64(bytes.size()));
    put(bytes.constData(), bytes.size());
}

} // namespace report::qrp
