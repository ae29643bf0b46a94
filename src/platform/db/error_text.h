#pragma once
// Database errors in Portuguese for the operator, from one table keyed by
// Firebird's error codes. The engine's own text follows after "Detalhes:"
// for the technician.

#include <QString>

#include <exception>

namespace db {

class Error;

enum class ErrorKind {
    Other,
    DuplicateKey, // unique or primary key violation
    RowInUse, // foreign key violation
    LockConflict, // another terminal holds the row
    Deadlock, // two terminals waited on each other
    ConnectionLost, // the server or the network went away
    DiskFull, // the database file could not grow
    ReadOnly, // the database (or the transaction) is read-only
    NumericOverflow, // a number wider than its column
};

ErrorKind errorKind(const Error& error);
// The operator's sentence for a kind; empty for Other.
QString errorText(ErrorKind kind);

// The whole text of a message box for a failure: the Portuguese sentence (or
// duplicateText for a duplicate key, when the window knows what is
// duplicated), then "Detalhes: " and the engine's text. Anything not from the
// database shows its own text.
QString describeError(const std::exception& error, const QString& duplicateText = QString());

} // namespace db
