/*
 * Reads and counts the rows of CATEGORIA_DESP through named-parameter queries on the caller's
 * connection, and holds the name and key rules that need no database.
 */
#include "finance/expense_categories.h"

#include "platform/db/sql_query.h"

namespace finance {

bool isStandardCategory(qint64 autocod)
{
    return autocod >= 16 && autocod <= 19;
}

QStringList categoryNames(db::Connection& c, CategoryUse use)
{
    db::SqlQuery q(c, QStringLiteral("SELECT NOME_CAT FROM CATEGORIA_DESP WHERE USO = :USO ORDER BY AUTOCOD"));
    q.setInt(QStringLiteral("USO"), int(use));
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString();
    return names;
}

std::optional<int> categoryKey(db::Connection& c, const QString& name)
{
    db::SqlQuery q(
        c, QStringLiteral("SELECT FIRST 1 AUTOCOD FROM CATEGORIA_DESP WHERE NOME_CAT = :NOME ORDER BY AUTOCOD"));
    q.setString(QStringLiteral("NOME"), name);
    q.open();
    if (q.eof())
        return std::nullopt;
    // ORDER BY with FIRST 1 makes the lowest AUTOCOD win when several categories share the name.
    return int(q.field(0).asInt64());
}

int countNamedInCapitals(db::Connection& c, const QString& name)
{
    db::SqlQuery q(c, QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_DESP WHERE NOME_CAT = :NOME"));
    q.setString(QStringLiteral("NOME"), name.toUpper());
    q.open();
    // COUNT(*) without GROUP BY gives one row even when nothing matches, so no eof test is needed
    // here.
    return int(q.field(0).asInt64());
}

QString duplicateNameSuggestion(const QString& name)
{
    // The name is cut to 40 - 2 = 38 characters first, so the result never exceeds
    // kCategoryNameLength.
    const QString suffix = QStringLiteral(" 2");
    return name.left(kCategoryNameLength - suffix.size()) + suffix;
}

} // namespace finance
