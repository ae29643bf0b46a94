#include "data/schema/schema_scripts.h"

#include "data/schema/schema_grants.h"
#include "data/schema/schema_keys.h"
#include "data/schema/schema_searches.h"
#include "data/schema/schema_writers.h"
#include "data/schema_version.h"
#include "platform/db/error.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QFile>

// Outside any namespace, as Qt requires.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(schema);
}

namespace data {

namespace {

QString resourceText(const QString& name)
{
    initSchemaResource();
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Schema script missing: ") + name);
    return QString::fromUtf8(file.readAll());
}

QString seedScript()
{
    return resourceText(QStringLiteral("10_seed.sql"));
}

} // namespace

QStringList schemaScripts(SchemaContent content)
{
    // Tables first, then their keys (generated from the key rules, in place of
    // a 04 file), then what reads or writes the tables; the plain writers and
    // the searches are generated after the hand-written ones (the product
    // searches read a view of 08).
    QStringList scripts = {
        resourceText(QStringLiteral("01_registers.sql")), resourceText(QStringLiteral("02_movements.sql")),
        resourceText(QStringLiteral("03_finance.sql")),   keyRulesScript(),
        resourceText(QStringLiteral("05_indexes.sql")),   resourceText(QStringLiteral("06_views.sql")),
        resourceText(QStringLiteral("07_writers.sql")),   rowWritersScript(),
        resourceText(QStringLiteral("08_queries.sql")),   searchProceduresScript(),
        resourceText(QStringLiteral("09_version.sql")),
    };
    if (content == SchemaContent::WithSeedRows)
        scripts << seedScript();
    return scripts;
}

void applySchema(db::Connection& connection, SchemaContent content)
{
    // The definitions in one transaction (one commit instead of one per
    // statement keeps creation quick); rows can only go into committed tables,
    // so the seed rows and the stamp follow in a second one.
    QStringList scripts = schemaScripts(content);
    if (content == SchemaContent::WithSeedRows)
        scripts.removeLast();
    {
        db::Transaction definitions(connection);
        for (const QString& script : scripts)
            db::executeScript(connection, script);
        definitions.commit();
    }
    grantToEveryUser(connection);
    db::Transaction rows(connection);
    if (content == SchemaContent::WithSeedRows)
        db::executeScript(connection, seedScript());
    stampSchemaVersion(connection);
    rows.commit();
}

} // namespace data
