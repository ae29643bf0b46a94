/*
 * Translates an edit mask into Qt's input mask and converts between the text the box shows and the
 * value that is stored. setEditMask() parses the mask into mask_, whose literal vector holds one
 * flag per shown position. text(), setText() and isBlank() walk that vector beside displayText(),
 * so an index must mean the same position in both. An empty vector stands for no mask, and the
 * methods then fall back on plain QLineEdit behaviour.
 */
#include "platform/ui/mask_edit.h"

namespace ui {
namespace {

// Splits "mask;save;blank" at the separators that are not escaped.
QStringList splitFields(const QString& text)
{
    QStringList fields{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // An escaped pair is copied with its backslash, since fromDelphi() decodes it later.
        // Without this, the ';' in "00\;0;0;_" would end the mask after "00\".
        if (c == QLatin1Char('\\') && i + 1 < text.size() && fields.size() == 1) {
            fields.last() += c;
            fields.last() += text.at(++i);
        } else if (c == QLatin1Char(';') && fields.size() < 3) {
            // The limit of three fields lets a ';' be the blank: "0;1;;" gives "0", "1" and ";".
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// Characters that mean something in Qt's input mask but are plain literals here.
bool isQtMaskChar(QChar c)
{
    return QStringLiteral("AaNnXx90DdHhBb#><!\\;").contains(c);
}

// 0 and 9 trade places between the two notations. A null result tells the caller that the
// character is a literal.
QChar qtMaskCharFor(QChar c)
{
    switch (c.unicode()) {
    case '0':
        return QLatin1Char('9'); // required digit
    case '9':
        return QLatin1Char('0'); // optional digit
    case '#':
        return QLatin1Char('#'); // optional digit or sign
    case 'L':
        return QLatin1Char('A'); // required letter
    case 'l':
        return QLatin1Char('a'); // optional letter
    case 'A':
        return QLatin1Char('N'); // required letter or digit
    case 'a':
        return QLatin1Char('n'); // optional letter or digit
    case 'C':
        return QLatin1Char('X'); // required any character
    case 'c':
        return QLatin1Char('x'); // optional any character
    default:
        return QChar();
    }
}

} // namespace

// "00000-000;0;_" becomes the Qt mask "99999-999;_", with nine flags of which the one at index 5
// is true, and saveLiterals false.
EditMask EditMask::fromDelphi(const QString& text)
{
    EditMask m;
    if (text.isEmpty())
        return m;
    const QStringList fields = splitFields(text);
    const QString mask = fields.value(0);
    // A missing second field keeps the default, which saves the literals; so does a value other
    // than "0".
    if (fields.size() > 1)
        m.saveLiterals = fields.at(1).trimmed() != QLatin1String("0");
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        m.blank = fields.at(2).at(0);

    auto addLiteral = [&m](QChar c) {
        if (isQtMaskChar(c))
            m.qtMask += QLatin1Char('\\');
        m.qtMask += c;
        m.literal.push_back(true);
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < mask.size())
                addLiteral(mask.at(++i));
        } else if (c == QLatin1Char('>')) {
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('<')) {
                m.qtMask += QLatin1Char('!');
                ++i;
            } else {
                m.qtMask += QLatin1Char('>');
            }
        } else if (c == QLatin1Char('<')) {
            // Case marks take up no shown position, so they add no flag to literal.
            m.qtMask += QLatin1Char('<');
        } else if (c == QLatin1Char('!')) {
            // Not passed on to Qt, where '!' switches case conversion off; valueOf() acts on the
            // flag instead.
            m.trimLeft = true;
        } else if (c == QLatin1Char('_')) {
            addLiteral(QLatin1Char(' '));
        } else if (const QChar q = qtMaskCharFor(c); !q.isNull()) {
            m.qtMask += q;
            m.literal.push_back(false);
        } else {
            addLiteral(c);
        }
    }
    m.qtMask += QLatin1Char(';');
    m.qtMask += m.blank;
    return m;
}

// With literals not saved, "12345-6__" loses its '-' and then its trailing blanks, giving
// "123456". With literals saved nothing is trimmed, and the result is "12345-6" and two spaces.
QString EditMask::valueOf(const QString& shown) const
{
    if (literal.empty())
        return shown;
    QString value;
    for (qsizetype i = 0; i < shown.size() && i < qsizetype(literal.size()); ++i) {
        if (literal[i] && !saveLiterals)
            continue;
        value += shown.at(i);
    }
    // Trimming has to come before blanks turn into spaces, or a typed space at the end could not
    // be told from an unfilled position. Blanks between filled positions stay and become spaces.
    if (!saveLiterals) {
        // Unfilled positions at the end (or, with '!', at the start) are dropped.
        if (trimLeft) {
            qsizetype n = 0;
            while (n < value.size() && value.at(n) == blank)
                ++n;
            value.remove(0, n);
        } else {
            qsizetype n = value.size();
            while (n > 0 && value.at(n - 1) == blank)
                --n;
            value.truncate(n);
        }
    }
    value.replace(blank, QLatin1Char(' '));
    return value;
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

MaskEdit::MaskEdit(const QString& editMask, QWidget* parent) : QLineEdit(parent)
{
    setEditMask(editMask);
}

void MaskEdit::setEditMask(const QString& editMask)
{
    editMaskText_ = editMask;
    mask_ = EditMask::fromDelphi(editMask);
    setInputMask(mask_.qtMask);
}

QString MaskEdit::text() const
{
    if (mask_.literal.empty())
        return QLineEdit::text();
    // QLineEdit::text() strips the blanks under a mask, which would shift the characters against
    // the literal flags.
    return mask_.valueOf(displayText());
}

QString MaskEdit::editText() const
{
    return displayText();
}

void MaskEdit::setText(const QString& value)
{
    if (mask_.literal.empty()) {
        QLineEdit::setText(value);
        return;
    }
    if (value.trimmed().isEmpty()) {
        QLineEdit::clear();
        return;
    }
    // A value with its literals in place is taken as the whole text; a bare
    // value fills the positions that take input, in order.
    const bool whole = value.size() == qsizetype(mask_.literal.size());
    // For "00000-000", the bare "12345678" fills indexes 0 to 4 and 6 to 8. A shorter value leaves
    // blanks at the end, and characters beyond the last input position are ignored.
    QString shown;
    qsizetype next = 0;
    for (size_t i = 0; i < mask_.literal.size(); ++i) {
        if (whole) {
            shown += value.at(qsizetype(i));
        } else if (mask_.literal[i]) {
            shown += QLatin1Char(' '); // replaced by the literal below
        } else {
            shown += next < value.size() ? value.at(next++) : mask_.blank;
        }
    }
    // Literal positions carry the mask's own character.
    QLineEdit::clear();
    // The vector only flags literals; their characters are read from the cleared box, which shows
    // just literals and blanks.
    const QString empty = displayText();
    // Spaces go back to the blank character, the reverse of what valueOf() does, so a gap in a
    // stored value shows as unfilled.
    for (size_t i = 0; i < mask_.literal.size(); ++i) {
        if (mask_.literal[i])
            shown[qsizetype(i)] = empty.at(qsizetype(i));
        else if (shown.at(qsizetype(i)) == QLatin1Char(' '))
            shown[qsizetype(i)] = mask_.blank;
    }
    QLineEdit::setText(shown);
}

bool MaskEdit::isBlank() const
{
    const QString shown = displayText();
    for (size_t i = 0; i < mask_.literal.size() && qsizetype(i) < shown.size(); ++i)
        if (!mask_.literal[i] && shown.at(qsizetype(i)) != mask_.blank)
            return false;
    // With a mask, getting here means that no input position differs from the blank.
    return mask_.literal.empty() ? QLineEdit::text().isEmpty() : true;
}

} // namespace ui
