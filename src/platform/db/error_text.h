#pragma once
// Database errors in Portuguese for the operator, from one table keyed by
// Firebird's error codes. The engine's own text and the statement are for the
// technician: they travel as the failure's details (platform/base/
// failure_report.h), shown behind "Detalhes" and written to the error log,
// never inline.

#include <QString>

#include <exception>

namespace db {

class Error;

enum class ErrorKind {
    Other,
    DuplicateKey, // unique or primary key violation
    RowInUse, // foreign key violation
    LockConflict, // another terminal holds the row (past the lock wait)
    Deadlock, // two terminals waited on each other
    LoginRefused, // the server refused the user or the password
    ServerUnreachable, // no server answered the connection
    ConnectionLost, // the server or the network went away
    ServerSilent, // the operator gave up a server that did not answer
    CommitUnknown, // given up while confirming a write: written or not, unknown
    DiskFull, // the database file could not grow
    ReadOnly, // the database (or the transaction) is read-only
    NotADatabase, // the file opened is no Firebird database
    FileUnreadable, // the database file could not be opened or read
};

ErrorKind errorKind(const Error& error);
// The operator's sentence for a kind; empty for Other.
QString errorText(ErrorKind kind);

// The sentence for the failures of working through a database server (login
// refused, server out of reach, connection lost or given up, a row held by
// another terminal); empty for any other error.
QString serverErrorText(const Error& error);

// True when the failure took the operation's connection with it (lost, or
// given up on a silent server): nothing uncommitted is written, and the
// operation's later steps cannot run.
bool isConnectionGone(const std::exception& error);

// The technician's text: what we know in Portuguese (a row held by another
// terminal), then the engine's message and the statement. Empty for a
// failure that is not the database's.
QString errorDetails(const std::exception& error);

// The failure as a message text: the Portuguese sentence (or duplicateText
// for a duplicate key, when the window knows what is duplicated) with
// errorDetails as its details. Anything not from the database shows its own
// text.
QString describeError(const std::exception& error, const QString& duplicateText = QString());
// A window's own words before and after the failure's sentence; the details
// stay the failure's.
QString describeErrorWithin(const QString& before, const std::exception& error, const QString& after);

} // namespace db
