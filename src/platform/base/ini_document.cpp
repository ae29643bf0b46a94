/*
 * Keeps an ini file as a plain list of text lines and answers lookups and edits by scanning that
 * list; there is no separate index. Parsing decodes the bytes, notes the line ending and splits
 * the text, and serializing joins the lines again and encodes them. A lookup first asks
 * findSection for a line range and then findKey for a line inside it. Edits change the list
 * directly, so a Range or line index taken before an insertion or removal must not be used after
 * it.
 */
#include "platform/base/ini_document.h"

#include "platform/base/cp1252.h"

namespace base::detail {
namespace {

std::optional<QString> sectionOf(const QString& line)
{
    // The name runs from the opening bracket to the first "]" and anything behind that is ignored:
    // " [ Mail ] x" gives "Mail". "[]" gives an empty name, not nullopt, so it still ends the
    // section before it.
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'['))
        return std::nullopt;
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c". A position of 0 is
    // refused too, which means an entry never has an empty key.
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    return Entry{trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed()};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString singleLine(QString text)
{
    // The pair must go first: "a\r\nb" then becomes "a b" with one blank, where replacing the
    // single characters first would leave two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text.trimmed();
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    QString text = decodeText(bytes);
    // Only a file with no "\r\n" at all switches to "\n". Mixed files, and files without any line
    // break, keep the "\r\n" default and are written with it throughout.
    if (!text.contains(QLatin1String("\r\n")) && text.contains(u'\n'))
        doc.m_lineEnd = QStringLiteral("\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty())
        return doc;
    doc.m_lines = text.split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty string. Since serialize ends each line with a
    // line break, keeping that last element would add a blank line at every save.
    if (text.endsWith(u'\n'))
        doc.m_lines.removeLast();
    return doc;
}

QByteArray IniDocument::serialize() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + m_lineEnd;
    return toCp1252(text);
}

std::optional<IniDocument::Range> IniDocument::findSection(const QString& section) const
{
    const QString wanted = section.trimmed();
    // The first header with a matching name wins. For the lines "[A]", "x=1", "[B]", looking for
    // "a" gives header 0 and end 2, the index of the next header.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionOf(m_lines.at(i));
        if (!name || !sameName(*name, wanted))
            continue;
        qsizetype end = i + 1;
        while (end < m_lines.size() && !sectionOf(m_lines.at(end)))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniDocument::findKey(const Range& range, const QString& key) const
{
    const QString wanted = key.trimmed();
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto entry = entryOf(m_lines.at(i));
        if (entry && sameName(entry->key, wanted))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto line = findKey(*range, key);
    if (!line)
        return std::nullopt;
    // findKey returns only lines that entryOf accepted, so the result can be dereferenced without
    // another check.
    return entryOf(m_lines.at(*line))->value;
}

bool IniDocument::hasSection(const QString& section) const
{
    return findSection(section).has_value();
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList result;
    const auto range = findSection(section);
    if (!range)
        return result;
    for (qsizetype i = range->header + 1; i < range->end; ++i) {
        const auto entry = entryOf(m_lines.at(i));
        // A repeated key is listed once, in its first spelling. findKey also stops at the first
        // match, so the list agrees with what value() finds.
        if (entry && !result.contains(entry->key, Qt::CaseInsensitive))
            result << entry->key;
    }
    return result;
}

QStringList IniDocument::sections() const
{
    QStringList result;
    for (const QString& line : m_lines) {
        const auto name = sectionOf(line);
        if (name && !result.contains(*name, Qt::CaseInsensitive))
            result << *name;
    }
    return result;
}

void IniDocument::appendSection(const QString& section)
{
    // A line break inside the name would split the header over two lines, hence singleLine.
    m_lines << QLatin1Char('[') + singleLine(section) + QLatin1Char(']');
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    // The key is cleaned before the search as well as for writing, so "a\nb" finds the "a b" entry
    // that an earlier call wrote.
    const QString cleanKey = singleLine(key);
    const QString cleanValue = singleLine(value);
    auto range = findSection(section);
    if (!range) {
        appendSection(section);
        m_lines << cleanKey + QLatin1Char('=') + cleanValue;
        return;
    }
    if (const auto line = findKey(*range, cleanKey)) {
        // Keep the key as the file spells it.
        m_lines[*line] = entryOf(m_lines.at(*line))->key + QLatin1Char('=') + cleanValue;
        return;
    }
    // After the last non-blank line of the section, before the blank lines
    // that separate it from the next one.
    qsizetype insertAt = range->end;
    // The bound keeps the new line below the header even when the section holds nothing but blank
    // lines. With the header at 0, "a=1" at 1, a blank at 2 and end 3, the entry goes in at 2.
    while (insertAt > range->header + 1 && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, cleanKey + QLatin1Char('=') + cleanValue);
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    const auto range = findSection(section);
    if (!range)
        return false;
    const auto line = findKey(*range, key);
    if (!line)
        return false;
    m_lines.removeAt(*line);
    return true;
}

bool IniDocument::removeSection(const QString& section)
{
    const auto range = findSection(section);
    if (!range)
        return false;
    // The range covers the comments and blank lines up to the next header, so they go with the
    // section.
    m_lines.remove(range->header, range->end - range->header);
    return true;
}

bool IniDocument::addSection(const QString& section)
{
    if (hasSection(section))
        return false;
    appendSection(section);
    return true;
}

} // namespace base::detail
