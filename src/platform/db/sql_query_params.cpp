/*
 * Rewrites SQL with :NAME markers into positional form and records which name each ? stands for.
 * One left-to-right scan copies literals, comments and whole words in one piece by means of
 * skipInert() and wordEnd(), and looks at the remaining characters one at a time. firstKeyword()
 * runs before the scan and decides whether the text is translated in full, in part or not at all.
 * The functions keep no state between calls.
 */
#include "platform/db/sql_query_params.h"

namespace db::detail {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

// Reads s[i] at once, so i must lie inside s. Unterminated text counts as inert to its end.
int skipInert(const QString& s, int i)
{
    const int n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        int j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                // For 'it''s' the pair at 3 and 4 moves j to 5, and the quote at 6 ends the
                // literal with 7.
                if (j + 1 < n && s[j + 1] == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        const int end = s.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        const int end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

namespace {

int wordEnd(const QString& s, int i)
{
    while (i < s.size() && isWordChar(s[i]))
        ++i;
    return i;
}

} // namespace

bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool ascii = c.unicode() < 128;
        // isLetter() accepts letters of other scripts, hence the separate ASCII test. A digit or $
        // is refused in first place only.
        if (!ascii || !(i == 0 ? isWordStart(c) : isWordChar(c)))
            return false;
    }
    return true;
}

QString firstKeyword(const QString& sql)
{
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
            continue;
        }
        const int skipped = skipInert(sql, i);
        // A quoted token also makes skipInert() advance, but it is content: the loop stops there
        // and the result is empty.
        if (skipped != i && sql[i] != QLatin1Char('\'') && sql[i] != QLatin1Char('"')) {
            i = skipped;
            continue;
        }
        break;
    }
    if (i < n && isWordStart(sql[i]))
        return sql.mid(i, wordEnd(sql, i) - i).toUpper();
    return {};
}

ParsedSql parseNamedParams(const QString& sql)
{
    ParsedSql out;
    const QString head = firstKeyword(sql);
    if (head == QLatin1String("CREATE") || head == QLatin1String("ALTER") || head == QLatin1String("RECREATE")
        || head == QLatin1String("DECLARE")) {
        out.sql = sql;
        return out;
    }
    const bool executeBlock =
        head == QLatin1String("EXECUTE") && sql.contains(QLatin1String("BLOCK"), Qt::CaseInsensitive);

    out.sql.reserve(sql.size());
    const int n = sql.size();
    int depth = 0;
    int i = 0;
    while (i < n) {
        const int skipped = skipInert(sql, i);
        if (skipped != i) {
            out.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char('?')) {
            // Each plain ? gets an entry of its own, so two of them never share a value. The
            // character itself is copied below.
            out.names << QString();
            out.markers.push_back(int(out.names.size()) - 1);
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(sql[i + 1])) {
            const int end = wordEnd(sql, i + 1);
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            // A repeated name reuses its entry: a = :x AND b = ? AND c = :X gives names X and "",
            // markers 0, 1, 0.
            int index = int(out.names.indexOf(name));
            if (index < 0) {
                out.names << name;
                index = int(out.names.size()) - 1;
            }
            out.markers.push_back(index);
            out.sql += QLatin1Char('?');
            i = end;
            continue;
        } else if (isWordStart(c)) {
            const int end = wordEnd(sql, i);
            // At depth 0 only, so the AS of a CAST in a parameter default does not count as the
            // start of the body.
            if (executeBlock && depth == 0
                && QStringView(sql).mid(i, end - i).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
                out.sql += QStringView(sql).mid(i); // the body keeps its :variables
                return out;
            }
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

} // namespace db::detail
