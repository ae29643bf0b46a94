/*
 * Turns the rows of the naming table into a file, either an RTF document or plain text. A caller
 * first gets the path from exportFilePath(), must stop if it is empty, and then hands it to
 * writeExport(), which lays out each row as a line of columns and wraps the lines in the chosen
 * format. All bytes are put together before the file is written.
 */
#include "calculator/table_export.h"

#include <stdexcept>

#include <QDir>
#include <QFile>

#include "platform/base/cp1252.h"
#include "platform/base/paths.h"
#include "platform/base/safe_write.h"

namespace calc {

namespace {

const QString kWordHead =
    QStringLiteral("DESCRIÇÃO                                                    |       VALOR      |");
const QString kTextHead = QStringLiteral("DESCRIÇÃO              |    VALOR     |");

// RTF text: control characters escaped, the rest in the code page or as \uN.
QString rtfEscape(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u < 128) {
            out += ch;
        } else {
            const QByteArray b = base::toCp1252(QString(ch));
            if (b.size() == 1 && static_cast<unsigned char>(b[0]) >= 128)
                out += QStringLiteral("\\'%1").arg(static_cast<unsigned char>(b[0]), 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
        }
    }
    return out;
}

QString rtfDocument(const QString& title, const QStringList& head, const QStringList& lines)
{
    // The empty first entry of the colour table is colour 0, so \cf1 is blue and \cf2 black. \fs
    // counts half points: \fs24 is 12 points.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0"
                                 "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}"
                                 "{\\colortbl;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}\r\n");
    rtf += QStringLiteral("\\pard\\f0\\fs24\\cf1\\b\\ul ") + rtfEscape(title) + QStringLiteral("\\b0\\ulnone\\par\r\n");
    rtf += QStringLiteral("\\fs20\\cf2  \\par\r\n");
    for (const QString& line : head)
        rtf += QStringLiteral("\\f0\\fs20\\cf2 ") + rtfEscape(line) + QStringLiteral("\\par\r\n");
    // Rows use the fixed-pitch font \f1, since their columns are aligned with blanks alone.
    for (const QString& line : lines)
        rtf += QStringLiteral("\\f1\\fs20\\cf2 ") + rtfEscape(line) + QStringLiteral("\\par\r\n");
    rtf += QStringLiteral("}\r\n");
    return rtf;
}

} // namespace

QStringList exportHead(ExportKind kind)
{
    if (kind == ExportKind::Word)
        return {QString(40, QLatin1Char('_')), kWordHead, QString(50, QChar(0x00AF))};
    return {QString(39, QLatin1Char('_')), kTextHead, QString(39, QChar(0x00AF))};
}

QString exportRowLine(const NamingTable::Row& row)
{
    QString line = row.name.left(25);
    // A name of up to 23 characters fills 23 columns and gets 3 blanks, 26 in all; one of exactly
    // 25 gets a single blank and also ends at 26.
    if (row.name.size() < 25)
        line = line.leftJustified(23, QLatin1Char(' ')) + QStringLiteral("   ");
    else if (row.name.size() == 25)
        line += QLatin1Char(' ');
    const QString value = row.value.left(9);
    // A padded number has 9 characters and gets 2 blanks, so the operator starts 11 columns after
    // the value does.
    line += value + QString(std::min<qsizetype>(11 - value.size(), 9), QLatin1Char(' '));
    return line + row.op;
}

QString exportFilePath(const QString& folder, const QString& typedName, ExportKind kind)
{
    const QString name = base::plainFileName(typedName);
    if (name.isEmpty())
        return {};
    return QDir(folder).filePath(name + (kind == ExportKind::Word ? QStringLiteral(".DOC") : QStringLiteral(".txt")));
}

void writeExport(const QString& path, ExportKind kind, const QString& title, const std::vector<NamingTable::Row>& rows)
{
    QStringList lines;
    for (const NamingTable::Row& row : rows)
        lines << exportRowLine(row);
    const QStringList head = exportHead(kind);

    QByteArray bytes;
    if (kind == ExportKind::Word) {
        bytes = rtfDocument(title, head, lines).toLatin1(); // all escaped to ASCII
    } else {
        const QStringList all = QStringList{title, QStringLiteral(" ")} + head + lines;
        bytes = (all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    }
    QString error;
    // The exception text is UTF-8, to be read back with QString::fromStdString().
    if (!base::writeFileSafely(path, bytes, &error))
        throw std::runtime_error(
            QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), error).toStdString());
}

} // namespace calc
