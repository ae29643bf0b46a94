#pragma once

#include "platform/db/connection.h"

#include <QString>

namespace data {

// Parameters for attaching to a database of the program: the path (or
// "server:path") as given, user and password from the installation's secrets
// (or ISC_USER / ISC_PASSWORD); the embedded engine needs neither.
db::ConnectionParams connectionParamsFor(const QString& database);

} // namespace data
