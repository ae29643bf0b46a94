/*
 * Writes a QTextDocument as RTF in two steps. The body is built first, block by block and fragment
 * by fragment, and fonts and colours get their numbers as they turn up. The header with both
 * tables is then written in that order and the body added behind it, so the lists must not be
 * reordered in between.
 */
#include "platform/rtf/cp1252.h"
#include "platform/rtf/rtf.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <vector>

namespace rtf {

namespace {

QString familyOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

// Escapes text so that the output stays ASCII. Control characters other than tab are dropped.
void appendText(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (const unsigned char byte = cp1252::fromUnicode(ch); byte >= 0x80) {
            // U+00E9 becomes \'e9 and the euro sign \'80.
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
}

} // namespace

QByteArray write(const QTextDocument& document)
{
    QStringList fonts;
    std::vector<QColor> colors;
    const auto fontIndex = [&](const QString& family) {
        qsizetype i = fonts.indexOf(family);
        if (i < 0) {
            fonts << family;
            i = fonts.size() - 1;
        }
        return static_cast<int>(i);
    };
    const auto colorIndex = [&](const QColor& color) {
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == color)
                return static_cast<int>(i + 1);
        // Numbers start at 1, because entry 0 of the table is the empty one before the first ';'.
        colors.push_back(color);
        return static_cast<int>(colors.size());
    };

    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard";
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        body += align & Qt::AlignHCenter ? "\\qc"
            : align & Qt::AlignRight     ? "\\qr"
            : align & Qt::AlignJustify   ? "\\qj"
                                         : "\\ql";
        body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // Each fragment gets its own group, so its formatting ends at '}' and nothing has to
            // be switched off.
            body += "{\\f" + QByteArray::number(fontIndex(familyOf(format, document)));
            const qreal points =
                format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
            // Sizes are in half-points: 10.5 pt gives \fs21.
            body += "\\fs" + QByteArray::number(static_cast<int>(std::lround(std::max<qreal>(points, 1) * 2)));
            if (format.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (format.fontItalic())
                body += "\\i";
            if (format.fontUnderline())
                body += "\\ul";
            if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
                body += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
            // Ends the last control word; without it, text starting with a digit would join the
            // number, "\fs24" and "5" making \fs245.
            body += ' ';
            appendText(body, fragment.text());
            body += '}';
        }
        // Written between blocks only; one after the last would read back as an extra empty
        // paragraph.
        if (block.next().isValid())
            body += "\\par\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    // A document without text still needs entry 0, which \deff0 names.
    if (fonts.isEmpty())
        fonts << document.defaultFont().family();
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + ' ';
        appendText(out, fonts[i]);
        out += ";}";
    }
    out += "}{\\colortbl ;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    out += "}\n\\uc1 ";
    out += body;
    out += "}\n";
    return out;
}

} // namespace rtf
