#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db::detail {

// SQL with :NAME markers turned into positional ? markers.
struct ParsedSql {
    QString sql; // what goes to Firebird
    QStringList names; // distinct parameters, upper-case; "" for a plain ?
    std::vector<int> markers; // for each ? in sql: index into names
};

// ':' inside string literals, quoted identifiers and comments is left alone.
// Procedure/trigger bodies (CREATE/ALTER/RECREATE ...) are not touched, and an
// EXECUTE BLOCK is translated only up to its AS (its body uses :variables).
ParsedSql parseNamedParams(const QString& sql);

// Leading keyword of a statement, upper-case, skipping blanks and comments.
QString firstKeyword(const QString& sql);

bool isIdentifier(const QString& name);

// Index just past a string literal, quoted identifier or comment starting at
// i; i when none starts there.
int skipInert(const QString& sql, int i);
inline bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

} // namespace db::detail
