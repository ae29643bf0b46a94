#pragma once
// A subset of RTF to and from QTextDocument: font and colour tables, bold,
// italic, underline, font and size, colour, paragraph alignment, paragraphs
// and line breaks, \'hh characters (code page 1252) and \uN. Everything else
// is skipped. Malformed input is refused with a message; it never crashes,
// hangs or grows without bound. Reading takes time linear in the input.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace rtf {

// Input larger than this is refused.
inline constexpr qsizetype kMaxInput = 16 * 1024 * 1024;
// Groups nested deeper than this are refused.
inline constexpr int kMaxDepth = 200;
// So are documents of more paragraphs than this: each costs the document a
// block, and no letter or note comes near.
inline constexpr int kMaxParagraphs = 100000;

// True when the bytes start like an RTF document ("{\rtf").
bool looksLikeRtf(const QByteArray& bytes);

// Replaces the document's content. On a refusal the document is left empty
// and `error` (when given) says why; returns false.
bool read(const QByteArray& bytes, QTextDocument& document, QString* error = nullptr);

// The document as RTF (ASCII only).
QByteArray write(const QTextDocument& document);

} // namespace rtf
