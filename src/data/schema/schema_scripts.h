#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace data {

enum class SchemaContent {
    WithSeedRows, // the shop's database: schema plus the rows it comes with
    SchemaOnly, // the fiscal copy: same schema, no rows but the version stamp
};

// The scripts that build the schema on an empty database, in running order.
QStringList schemaScripts(SchemaContent content);

// Builds the whole schema (and, when asked, the seed rows) on the empty
// database the connection is open on, then stamps the current schema version.
// Throws db::Error.
void applySchema(db::Connection& connection, SchemaContent content = SchemaContent::WithSeedRows);

} // namespace data
