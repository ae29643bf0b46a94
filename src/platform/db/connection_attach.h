#pragma once

// Attaching to a database, embedded or through a server (not public).

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <firebird/Interface.h>

#include <csignal>
#include <functional>

namespace db::detail {

// True for Firebird's client form "server:path" (or "server/port:path").
bool isRemote(const QString& database);

// Attach parameters (DPB) of params, ready for attachDatabase/createDatabase.
// The embedded engine always gets the fixed user; a server gets SRP only,
// wire encryption and the connect timeout.
Firebird::IXpbBuilder* buildDpb(Firebird::ThrowStatusWrapper* st, const ConnectionParams& params);

// Attaches. Through a server the attempt is given up after
// params.connectTimeoutSeconds (a half-dead server or network must not hang
// the program); any failure to reach the server carries isc_net_connect_err.
// Throws db::Error.
Firebird::IAttachment* attach(const ConnectionParams& params);

// Firebird's codes for a server that cannot be reached, a connection that
// went away, and a write that met another transaction's lock.
bool isConnectFailure(const Error& e);
bool isLostConnection(const Error& e);
bool isLockConflict(const Error& e);

// Counts failures of the network seen by this process (any connection), so a
// connection knows when to check whether its own attachment still lives.
quint64 networkFailures();
void noteNetworkFailure();

Error lostConnectionError();

// Marks a call into the embedded engine: its end runs the engine-loaded hook
// the first time (Connection::setEngineLoadedHook). The engine puts in signal
// handlers of its own as it loads; until the hook has put the program's back,
// the ending signals wait on this thread (and on the threads the engine starts
// meanwhile) instead of reaching the engine's.
class EngineUse {
public:
    EngineUse();
    ~EngineUse();
    EngineUse(const EngineUse&) = delete;
    EngineUse& operator=(const EngineUse&) = delete;

private:
    bool holding_ = false;
    sigset_t before_{};
};
void setEngineLoadedHook(std::function<void()> hook);

// Attempts to attach that were given up at the connect timeout and still run.
int abandonedAttempts();

} // namespace db::detail
