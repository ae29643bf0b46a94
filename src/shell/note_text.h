#pragma once
// The text work of the notepad that needs no window: the stored form of a
// note (RTF, plain text of older rows read as such), the reader's line and
// the date heading.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QTextDocument;

namespace notes {

// Loads a stored note into the document: RTF when it is RTF, else plain text.
void load(const QString& stored, QTextDocument& document);
// The document in its stored form (RTF).
QString store(const QTextDocument& document);
// "[ NAME leu em dd/mm/yy as HH:MM:SS ]"
QString readerLine(const QString& operatorName, const QDateTime& when);
// Appends the blank line and the reader's line to the document.
void appendReaderLine(QTextDocument& document, const QString& operatorName, const QDateTime& when);
// "ddd,dd/mmm/yy | HH:MM" with short Brazilian day and month names.
QString dateHeading(const QDateTime& when);
// Puts the bold blue separator and date heading at the top, then three
// empty lines in normal black.
void insertDateHeading(QTextDocument& document, const QDateTime& when);

} // namespace notes
