/*
 * Converts notes between their stored string and a QTextDocument, and adds the reader's line at
 * the end or the date heading at the start. Both insertions work through their own cursor on the
 * document passed in; nothing is stored until store is called.
 */
#include "shell/note_text.h"

#include "platform/rtf/rtf.h"

#include <QLocale>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace notes {

namespace {

QString withoutDot(QString name)
{
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

} // namespace

void load(const QString& stored, QTextDocument& document)
{
    const QByteArray bytes = stored.toUtf8();
    // Text that looks like RTF but cannot be read also falls through to plain text, and
    // setPlainText then replaces whatever the failed read left in the document.
    if (rtf::looksLikeRtf(bytes) && rtf::read(bytes, document))
        return;
    document.setPlainText(stored);
}

QString store(const QTextDocument& document)
{
    return QString::fromLatin1(rtf::write(document));
}

QString readerLine(const QString& operatorName, const QDateTime& when)
{
    return QStringLiteral("[ ") + operatorName + QStringLiteral(" leu em ")
        + when.date().toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" as ")
        + when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" ]");
}

void appendReaderLine(QTextDocument& document, const QString& operatorName, const QDateTime& when)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    // The blank line is a block of its own that holds one space.
    cursor.insertText(QStringLiteral(" "));
    cursor.insertBlock();
    cursor.insertText(readerLine(operatorName, when));
}

QString dateHeading(const QDateTime& when)
{
    // A fixed locale keeps the names Portuguese whatever the machine's language.
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // The locale's short names can end in a dot, which is removed before lowercasing: "ter." and
    // "mar." become "ter" and "mar".
    return withoutDot(brazil.dayName(when.date().dayOfWeek(), QLocale::ShortFormat)).toLower() + QLatin1Char(',')
        + when.date().toString(QStringLiteral("dd")) + QLatin1Char('/')
        + withoutDot(brazil.monthName(when.date().month(), QLocale::ShortFormat)).toLower() + QLatin1Char('/')
        + when.date().toString(QStringLiteral("yy")) + QStringLiteral(" | ")
        + when.time().toString(QStringLiteral("HH:mm"));
}

void insertDateHeading(QTextDocument& document, const QDateTime& when)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(Qt::blue);
    // Set explicitly because a block inserted without a format would take over the bold blue of
    // the heading.
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    normal.setForeground(Qt::black);
    cursor.insertText(QStringLiteral("================================"), heading);
    cursor.insertBlock(QTextBlockFormat(), heading);
    cursor.insertText(dateHeading(when), heading);
    // Three empty lines, then the note's old first line on a line of its own.
    for (int i = 0; i < 4; ++i)
        cursor.insertBlock(QTextBlockFormat(), normal);
}

} // namespace notes
