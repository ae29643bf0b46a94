/*
 * Converts between single bytes and characters through one table for 0x80 to 0x9F; the other bytes
 * equal their code points.
 */
#include "platform/rtf/cp1252.h"

namespace rtf::cp1252 {

namespace {
// 0x80..0x9F; 0 for the five unassigned bytes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QChar toUnicode(unsigned char byte)
{
    // Byte 0x80 reads kHigh[0], U+20AC; the unassigned 0x81 becomes U+FFFD.
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80] ? QChar(kHigh[byte - 0x80]) : QChar(0xFFFD);
    return QChar(byte);
}

unsigned char fromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    // U+0080 to U+009F fall through, match no table entry and give 0.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

} // namespace rtf::cp1252
