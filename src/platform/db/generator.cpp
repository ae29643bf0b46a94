/*
 * Reads and raises Firebird generators through GEN_ID. The name is checked first, because it is
 * pasted into the SQL; after that a step of 0 only reads and a positive one raises. Outside a
 * transaction setGenerator() moves at once, inside one it leaves the move to a callback.
 */
#include "platform/db/generator.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sql_query.h"
#include "platform/db/sql_query_params.h"

namespace db {

namespace {

QString checkedName(Connection& connection, const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    // The name has to go into the SQL text (GEN_ID takes no parameter for it),
    // so it must be a plain identifier of an existing generator.
    if (!detail::isIdentifier(upper))
        throw Error(QStringLiteral("Invalid generator name: %1").arg(name));
    SqlQuery q(connection, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME"));
    q.setString(QStringLiteral("NAME"), upper);
    q.open();
    if (q.eof())
        throw Error(QStringLiteral("Generator %1 not found").arg(upper));
    return upper;
}

qint64 step(Connection& connection, const QString& checked, qint64 delta)
{
    SqlQuery q(connection, QStringLiteral("SELECT GEN_ID(%1, CAST(:DELTA AS BIGINT)) FROM RDB$DATABASE").arg(checked));
    q.setInt(QStringLiteral("DELTA"), delta);
    q.open();
    return q.field(0).asInt64();
}

// GEN_ID only adds, so the distance is computed: from 40 to 100 it steps by 60.
qint64 moveUp(Connection& connection, const QString& checked, qint64 value)
{
    const qint64 current = step(connection, checked, 0);
    if (value <= current)
        return current;
    return step(connection, checked, value - current);
}

} // namespace

qint64 generatorValue(Connection& connection, const QString& name)
{
    return step(connection, checkedName(connection, name), 0);
}

qint64 setGenerator(Connection& connection, const QString& name, qint64 value)
{
    // Checked now even if the move waits, so a bad name throws to the caller and not at the
    // commit.
    const QString checked = checkedName(connection, name);
    if (!connection.inTransaction())
        return moveUp(connection, checked, value);
    // checked and value are copied, but connection is held by reference. moveUp() reads the
    // current value again when it runs, so a generator that rose meanwhile is not lowered.
    connection.whenTransactionEnds([&connection, checked, value](bool committed) {
        if (committed && connection.isOpen())
            moveUp(connection, checked, value);
    });
    return step(connection, checked, 0);
}

} // namespace db
