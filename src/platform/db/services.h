#pragma once
// The database tools run through Firebird's Services API inside this process:
// the embedded engine holds a database file exclusively, so an outside gbak
// could not open it, and no password travels on a command line.

#include "platform/db/connection.h"

#include <QString>

namespace db {

// Backup of the database file to a backup file (gbak's format). Waits until
// the service ends; throws db::Error when it fails. User and password come
// from params (the embedded engine needs none; SYSDBA is named then).
void backupDatabase(const ConnectionParams& params, const QString& database, const QString& backupFile);

// Restore of a backup file into a new database file; an existing file there is
// refused unless replace is true. Throws db::Error.
void restoreDatabase(const ConnectionParams& params, const QString& backupFile, const QString& database,
                     bool replace = false);

// The engine's full validation of a database file, reading every page and
// changing nothing (gfix -v -full -n). Throws db::Error when the file is
// damaged (cut short, a page of the wrong kind, broken records or indexes).
// The file must be held by no connection: validation needs it exclusively.
void validateDatabase(const ConnectionParams& params, const QString& database);

// The same validation in a process of its own (qn-db-check), for a file that
// may be damaged: an engine that meets a file cut short holds it open until
// its process ends. Waits until the check ends; throws db::Error with the
// engine's text when the file is damaged or the check cannot run.
void validateApart(const ConnectionParams& params, const QString& database);

// Attachments to the connection's database other than its own (the engine's
// system attachments not counted).
int otherAttachments(Connection& connection);

} // namespace db
