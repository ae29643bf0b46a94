/*
 * Opens the objects of a freshly built schema to PUBLIC. For each kind of object a catalogue query
 * lists the names, and one GRANT is run per name. The objects must already be committed or visible
 * to this connection, because the catalogue is the only source of names.
 */
#include "data/schema/schema_grants.h"

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <QStringList>

namespace data {

namespace {

QString quoted(const QString& name)
{
    // The catalogue pads names with blanks, which are cut before quoting. An inner quote is
    // doubled, so A"B becomes "A""B".
    QString inner = name.trimmed();
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QStringList userObjects(db::Connection& connection, const QString& sql)
{
    // Names are collected first, so the catalogue cursor is finished before any GRANT changes the
    // catalogue.
    QStringList names;
    db::SqlQuery q(connection, sql);
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString();
    return names;
}

} // namespace

void grantToEveryUser(db::Connection& connection)
{
    struct Kind {
        const char* list;
        const char* grant;
    };
    // Views are listed in RDB$RELATIONS too, so the first entry covers them. Routines inside
    // packages are left out because they cannot be granted one by one.
    const Kind kinds[] = {
        {"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
         "GRANT ALL ON %1 TO PUBLIC"},
        {"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL",
         "GRANT EXECUTE ON PROCEDURE %1 TO PUBLIC"},
        {"SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS "
         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL AND RDB$MODULE_NAME IS NULL",
         "GRANT EXECUTE ON FUNCTION %1 TO PUBLIC"},
        {"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
         "GRANT USAGE ON SEQUENCE %1 TO PUBLIC"},
        {"SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
         "GRANT USAGE ON EXCEPTION %1 TO PUBLIC"},
    };
    // An exception in any GRANT leaves before the commit.
    db::Transaction grants(connection);
    for (const Kind& kind : kinds) {
        const QStringList names = userObjects(connection, QString::fromLatin1(kind.list));
        for (const QString& name : names)
            db::SqlQuery(connection, QString::fromLatin1(kind.grant).arg(quoted(name))).execute();
    }
    grants.commit();
}

} // namespace data
