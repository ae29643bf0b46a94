#pragma once
// Text that Qt lays out as one line in the font itself: printable Latin, no
// controls, no spaces at either end (a line's advance leaves trailing ones
// out, and alignment counts them one way or another). Empty text counts.

#include <QString>

namespace ui {

inline bool isPlainLine(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (text.front() == u' ' || text.back() == u' ')
        return false;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x250)
            return false;
    }
    return true;
}

} // namespace ui
