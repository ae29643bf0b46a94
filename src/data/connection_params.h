#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <exception>

namespace data {

// Parameters for attaching to a database of the program: the path (or
// "server:path") as given, user and password from the installation's secrets
// (or ISC_USER / ISC_PASSWORD; the embedded engine needs neither), and a
// server's time to answer from config.ini ([BANCO] ESPERA_SERVIDOR).
db::ConnectionParams connectionParamsFor(const QString& database);

// True when params go to a server without a user or a password.
bool missingCredentials(const db::ConnectionParams& params);
// Where the database user and password of this terminal come from, and what
// to put there.
QString missingCredentialsText();

// The message for an attach that failed (db::describeError), where a refused
// or missing login names the secrets file.
QString connectionFailureText(const std::exception& error, const db::ConnectionParams& params);

} // namespace data
