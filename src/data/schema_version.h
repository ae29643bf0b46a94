#pragma once

namespace db {
class Connection;
}

namespace data {

// The schema this program builds and expects. Raise it with every change of
// the schema, together with the step that upgrades an older file.
inline constexpr int kSchemaVersion = 1;

// Version stamped in the database: the highest row of SCHEMA_VERSAO; 0 when
// the database has no stamp (a file older than the stamp itself).
int schemaVersion(db::Connection& connection);

// Records that the database now holds the given version.
void stampSchemaVersion(db::Connection& connection, int version = kSchemaVersion);

} // namespace data
