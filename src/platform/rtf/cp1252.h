#pragma once
// Code page 1252: the byte of a character and back.

#include <QChar>

namespace rtf::cp1252 {

QChar toUnicode(unsigned char byte);
// 0 when the character has no byte in the code page.
unsigned char fromUnicode(QChar ch);

} // namespace rtf::cp1252
