/*
 * Walks the statement once from left to right; skipInert jumps over literals, comments and quoted
 * identifiers, and of these only the quoted identifiers yield a token.
 */
#include "platform/db/sql_tokens.h"

#include "platform/db/sql_query_params.h"

namespace db {

QStringList sqlTokens(const QString& sql)
{
    QStringList tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int skipped = detail::skipInert(sql, i);
        if (skipped != i) {
            // The skipped span includes both quotes, so the name between them is two shorter; a
            // doubled quote inside it stands for one.
            if (c == QLatin1Char('"'))
                tokens << sql.mid(i + 1, skipped - i - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            i = skipped;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            int end = i;
            while (end < n
                   && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_') || sql[end] == QLatin1Char('$')))
                ++end;
            tokens << sql.mid(i, end - i).toUpper();
            i = end;
            continue;
        }
        tokens << QString(c);
        ++i;
    }
    return tokens;
}

} // namespace db
