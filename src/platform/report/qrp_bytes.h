#pragma once
// Byte-level pieces of the .qrp format, shared by the report file and the
// page spill of a report being prepared: a reader that checks every value it
// hands out, and a writer.
//
// Numbers are big-endian; reals are IEEE doubles; strings are a quint32 byte
// count and UTF-8 (the version-1 reader also knows QDataStream's UTF-16).
// Page records are compact: varint counts, indexes and text lengths, and
// positions in hundredths of a millimetre when they are exactly that.

#include <QByteArray>
#include <QString>

#include <cmath>

namespace report::qrp {

// Limits a report from anywhere must keep to (millimetres unless told).
inline constexpr qreal kMaxPaperSide = 5000; // a 5 m roll
inline constexpr qreal kMaxPaperArea = 1.2e6; // mm², a little over A0: what a page image may cost
inline constexpr qreal kMaxCoordinate = 10000; // drawing may run off the paper, not off the world
inline constexpr qreal kMaxPenWidth = 100;
inline constexpr qreal kMaxFontPoints = 1000;
inline constexpr qint64 kMaxItemsPerPage = 200000;
inline constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;

[[noreturn]] void damaged(const char* what); // throws FileError

class Reader {
public:
    Reader(const char* data, qint64 size) : data_(data), size_(size) {}

    qint64 pos() const { return pos_; }
    qint64 remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }

    quint8 u8() { return quint8(*take(1)); }
    quint16 u16();
    quint32 u32();
    quint64 u64();
    double f64();
    // A finite real within [min, max].
    double real(double min, double max, const char* what);
    bool flag(); // 0 or 1
    // A count of things each taking at least minBytes, bounded by what is left.
    quint32 count(qint64 minBytes, qint64 max, const char* what);
    quint64 varint() // LEB128, at most 10 bytes
    {
        quint64 value = 0;
        for (int shift = 0; pos_ < size_; shift += 7) {
            const quint8 byte = quint8(data_[pos_++]);
            if (shift == 63 && byte > 1)
                damaged("bad number");
            value |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
            if (shift == 63)
                damaged("bad number");
        }
        damaged("truncated");
    }
    // A varint count or index; same checks as count().
    quint32 varCount(qint64 minBytes, qint64 max, const char* what);
    // A compact real (see Writer::compactReal), finite and within [min, max].
    // Inline, as the writer's: a page holds four for every item.
    double compactReal(double min, double max, const char* what)
    {
        qint64 n = 0;
        const double value = hundredths(&n, what) ? double(n) / 100.0 : f64();
        if (!std::isfinite(value) || value < min || value > max)
            damaged(what);
        return value;
    }
    void skipCompactReal(double min, double max, const char* what); // checks without the value
    void skipVarUtf8();
    QString varUtf8(); // varint byte count, UTF-8
    QString utf8();
    QString utf16(); // QDataStream's QString
    QByteArray bytes(); // QDataStream's QByteArray

private:
    const char* take(qint64 n)
    {
        if (n < 0 || n > size_ - pos_)
            damaged("truncated");
        const char* at = data_ + pos_;
        pos_ += n;
        return at;
    }
    // The hundredths of a compact real that is exactly that; false for a double.
    bool hundredths(qint64* value, const char* what)
    {
        const quint64 code = varint();
        if (code == 1)
            return false;
        if (code & 1)
            damaged(what);
        const quint64 zigzag = code >> 1;
        *value = qint64(zigzag >> 1) ^ -qint64(zigzag & 1);
        return true;
    }
    const char* data_;
    qint64 size_;
    qint64 pos_ = 0;
};

// Gathers small writes in a buffer of its own (QByteArray::append per byte
// was most of a page's encoding); flush() or the destructor hands them on.
class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}
    ~Writer() { flush(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void flush();
    void u8(quint8 v)
    {
        if (used_ == kStage)
            flush();
        stage_[used_++] = char(v);
    }
    void u16(quint16 v);
    void u32(quint32 v);
    void u64(quint64 v);
    void f64(double v);
    void utf8(const QString& text);
    void bytes(const QByteArray& data);
    void varint(quint64 v)
    {
        char* b = reserve(10);
        int n = 0;
        do {
            b[n] = char(v & 0x7F);
            v >>= 7;
            if (v)
                b[n] = char(b[n] | 0x80);
            ++n;
        } while (v);
        used_ += n;
    }
    // Hundredths of a millimetre as a zig-zag varint shifted left once when
    // the value is exactly that; otherwise the varint 1 and the double.
    void compactReal(double v)
    {
        constexpr double kLimit = double(qint64(1) << 52);
        const double scaled = v * 100.0;
        if (std::isfinite(scaled) && std::abs(scaled) < kLimit) {
            // Any rounding to nearest finds the one whole number that can pass
            // the exact check below; this one is inline, unlike llround.
            const qint64 hundredths = qint64(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
            if (double(hundredths) / 100.0 == v) {
                const quint64 zigzag = (quint64(hundredths) << 1) ^ quint64(hundredths >> 63);
                varint(zigzag << 1);
                return;
            }
        }
        varint(1);
        f64(v);
    }
    void varUtf8(const QString& text);

private:
    static constexpr int kStage = 4096;
    void put(const char* data, qsizetype size);
    // Room for size more bytes in the stage; size is at most kStage.
    char* reserve(int size)
    {
        if (kStage - used_ < size)
            flush();
        return stage_ + used_;
    }

    QByteArray& out_;
    int used_ = 0;
    char stage_[kStage];
};

} // namespace report::qrp
