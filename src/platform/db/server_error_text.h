#pragma once

#include "platform/db/error.h"

#include <QString>

namespace db {

// The operator's message (Portuguese) for the failures of working through a
// database server: server unreachable or silent past the connect timeout,
// user or password refused, connection lost, and a row held by another
// terminal past the lock wait. Empty for any other error.
QString serverErrorText(const Error& error);

} // namespace db
