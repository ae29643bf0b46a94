#pragma once
// Little-endian record building shared by the EMF and WMF serialisers.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace viewer::metafile {

class Bytes {
public:
    void u8(quint8 v) { data_.append(char(v)); }
    void u16(quint16 v) { put(qToLittleEndian(v)); }
    void i16(qint16 v) { put(qToLittleEndian(v)); }
    void u32(quint32 v) { put(qToLittleEndian(v)); }
    void i32(qint32 v) { put(qToLittleEndian(v)); }
    void f32(float v)
    {
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void color(const QColor& c) // COLORREF 0x00BBGGRR
    {
        u8(quint8(c.red()));
        u8(quint8(c.green()));
        u8(quint8(c.blue()));
        u8(0);
    }
    void bytes(const QByteArray& b) { data_.append(b); }
    void padTo(int multiple)
    {
        while (data_.size() % multiple)
            data_.append('\0');
    }
    qsizetype size() const { return data_.size(); }
    const QByteArray& data() const { return data_; }
    void patchU32(qsizetype at, quint32 v) { qToLittleEndian(v, data_.data() + at); }
    void patchU16(qsizetype at, quint16 v) { qToLittleEndian(v, data_.data() + at); }

private:
    template <typename T>
    void put(T v)
    {
        data_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    QByteArray data_;
};

// A packed device-independent bitmap: BITMAPINFOHEADER and 24-bit bottom-up
// rows padded to four bytes. Transparent parts land on white.
QByteArray dib24(const QImage& picture);

// GDI pen style for a Qt one.
quint32 gdiPenStyle(Qt::PenStyle style);

// Clamps to the 16-bit coordinates of a WMF.
inline qint16 clamp16(int v)
{
    return qint16(std::clamp(v, -32768, 32767));
}

} // namespace viewer::metafile
