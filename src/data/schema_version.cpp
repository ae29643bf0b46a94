/*
 * Reads and writes the version stamp in SCHEMA_VERSAO, asking the system catalogue first because a
 * query on a table that does not exist would fail.
 */
#include "data/schema_version.h"

#include "platform/db/sql_query.h"

namespace data {

int schemaVersion(db::Connection& connection)
{
    db::SqlQuery stampTable(connection,
                            QStringLiteral("SELECT 1 FROM RDB$RELATIONS "
                                           "WHERE RDB$RELATION_NAME = 'SCHEMA_VERSAO'"));
    stampTable.open();
    if (stampTable.eof())
        return 0;
    db::SqlQuery version(connection, QStringLiteral("SELECT MAX(VERSAO) AS VERSAO FROM SCHEMA_VERSAO"));
    version.open();
    // MAX over a table without rows still returns one row, holding NULL, so an empty table counts
    // as version 0.
    return version.field(QStringLiteral("VERSAO")).isNull() ? 0 : version.field(QStringLiteral("VERSAO")).asInt();
}

void stampSchemaVersion(db::Connection& connection, int version)
{
    // MATCHING on the version makes a repeated stamp update its own row instead of adding a
    // duplicate.
    db::SqlQuery stamp(connection,
                       QStringLiteral("UPDATE OR INSERT INTO SCHEMA_VERSAO (VERSAO) VALUES (:VERSAO) "
                                      "MATCHING (VERSAO)"));
    stamp.setInt(QStringLiteral("VERSAO"), version);
    stamp.execute();
}

} // namespace data
