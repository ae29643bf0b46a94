/*
 * Turns a list of columns into the pieces of SQL that procedure generators need, keeping the
 * list's order so that declarations, column names and variables line up.
 */
#include "data/schema/schema_procedure_text.h"

#include <QStringList>

namespace data {

ProcedureColumn typeOfColumn(const QString& table, const QString& column)
{
    return {column, QStringLiteral("TYPE OF COLUMN %1.%2").arg(table, column)};
}

QString declarationList(const std::vector<ProcedureColumn>& columns)
{
    QStringList lines;
    for (const ProcedureColumn& column : columns)
        lines << QStringLiteral("  %1  %2").arg(column.name, column.type);
    // The separator goes between lines only, since SQL rejects a trailing comma.
    return QStringLiteral("(\n") + lines.join(QStringLiteral(",\n")) + QLatin1Char(')');
}

QString nameList(const std::vector<ProcedureColumn>& columns, const QString& prefix)
{
    QStringList names;
    // The prefix is added to each name, so ":" turns A and B into ":A, :B".
    for (const ProcedureColumn& column : columns)
        names << prefix + column.name;
    return names.join(QStringLiteral(", "));
}

} // namespace data
