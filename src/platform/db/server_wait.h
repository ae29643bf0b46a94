#pragma once
// How a program waits for a database server. Every call through a server
// runs off the asking thread; that thread waits here, so a window layer can
// keep its event loop alive and, when the server stays silent past the
// connection's answer limit, ask the operator whether to wait or give up.
// Without a ServerWait of the program's own the thread blocks, and gives up
// at the limit.

#include <chrono>

namespace db {

using WaitClock = std::chrono::steady_clock;

// A call to a server that has not answered yet.
class PendingCall {
public:
    virtual ~PendingCall() = default;
    virtual bool answered() const = 0;
    // Blocks until the answer or the deadline.
    virtual void waitUntil(WaitClock::time_point deadline) const = 0;
};

class ServerWait {
public:
    virtual ~ServerWait() = default;
    // Returns when the call is answered or at the deadline.
    virtual void wait(const PendingCall& call, WaitClock::time_point deadline);
    // The server said nothing for `silent`: true waits that long again,
    // false gives the call up. The answer may come while this asks; what is
    // returned then no longer counts.
    virtual bool keepWaiting(const PendingCall& call, std::chrono::seconds silent);
};

// The program's ServerWait (not owned; nullptr puts the blocking one back).
void setServerWait(ServerWait* wait);
ServerWait& serverWait();

} // namespace db
