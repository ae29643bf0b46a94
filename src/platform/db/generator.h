#pragma once

#include <QString>

namespace db {

class Connection;

// Current value of a generator (sequence). name must be a plain identifier.
qint64 generatorValue(Connection& connection, const QString& name);

// Moves the generator up to value; never moves it backwards. Generator moves
// survive rollbacks, so inside a transaction the move waits for the commit
// (and is dropped on rollback). Returns the generator's value after the call
// (or the current value when the move is deferred).
qint64 setGenerator(Connection& connection, const QString& name, qint64 value);

} // namespace db
