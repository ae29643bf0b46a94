#pragma once

namespace db {
class Connection;
}

namespace data {

// Lets every database user work with the schema's tables, views, procedures,
// sequences and exceptions: the objects belong to the user that built the
// database, and the shop's server user (or another engine user) is not it.
// Names come from the system tables, never from outside. Throws db::Error.
void grantToEveryUser(db::Connection& connection);

} // namespace data
