#pragma once

#include <QByteArray>
#include <QString>

namespace base {

// Windows code page 1252, all 256 bytes. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number, as Windows does, so every byte survives a round trip.
// Characters the code page cannot hold are written as '?'.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

bool isValidUtf8(const QByteArray& bytes);
// Text of a file that may be UTF-8 (with or without a byte-order mark) or
// cp1252: valid UTF-8 is read as such, anything else as cp1252.
QString decodeText(const QByteArray& bytes);

} // namespace base
