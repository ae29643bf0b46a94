#pragma once
// The engine calls of a connection through a server run on a thread of the
// connection's own: the asking thread waits the program's way
// (db/server_wait.h), and a server that stays silent can be given up without
// freezing it (not public).

#include "platform/db/error.h"
#include "platform/db/server_wait.h"

#include <firebird/Interface.h>

#include <chrono>
#include <memory>
#include <thread>

namespace db::detail {

// A callable borrowed for the length of one call (no allocation).
class Work {
public:
    template <typename F>
    explicit Work(F& f) : object_(&f), invoke_([](void* o) { (*static_cast<F*>(o))(); })
    {}
    void operator()() const { invoke_(object_); }

private:
    void* object_;
    void (*invoke_)(void*);
};

// A commit given up may still happen when the server wakes up: its error
// says the outcome is unknown instead of "nothing was written".
enum class CallKind { Plain, Commit };

struct GateShared;

class EngineGate {
public:
    EngineGate();
    ~EngineGate();
    EngineGate(const EngineGate&) = delete;
    EngineGate& operator=(const EngineGate&) = delete;

    // Runs work on the gate's thread and waits for it; a call made from that
    // thread (inside another call) runs at once. After `limit` of silence the
    // program's ServerWait decides: a call given up is cancelled on
    // `attachment` (the request, then the connection itself, which a frozen
    // server cannot hold up) and throws serverSilentError(kind). Throws what
    // work threw otherwise.
    void run(const Work& work, std::chrono::seconds limit, Firebird::IAttachment* attachment, CallKind kind);
    bool onGateThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    bool waitForServer(WaitClock::time_point started, std::chrono::seconds limit, Firebird::IAttachment* attachment);

    std::shared_ptr<GateShared> shared_;
    std::thread worker_;
};

// A call given up on a silent server: a lost connection (the next operation
// attaches again) that also carries kGivenUpCode, and kOutcomeUnknownCode
// when it was a commit (written or not, nobody knows). Not Firebird's codes.
inline constexpr long kGivenUpCode = -1002;
inline constexpr long kOutcomeUnknownCode = -1001;
Error serverSilentError(CallKind kind);
bool isGivenUp(const Error& e);

} // namespace db::detail
