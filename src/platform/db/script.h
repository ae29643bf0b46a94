#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// Splits a script into statements: SET TERM, -- and /* */ comments, string
// literals and quoted identifiers are understood. isql-only SET commands
// (SQL DIALECT, NAMES, AUTODDL, ...) are dropped; SET TERM changes the
// terminator; COMMIT [WORK] and ROLLBACK [WORK] are kept as statements.
QStringList splitScript(const QString& text);

// Runs a DDL/PSQL script. Each DDL statement commits on its own; other
// statements share a transaction committed at COMMIT and at the end. A failing
// statement throws db::Error naming it (earlier committed work stays).
// Inside an active db::Transaction the script works in savepoints of it and
// nothing is committed until the caller commits.
void executeScript(Connection& connection, const QString& text);

} // namespace db
