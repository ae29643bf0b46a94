#include "platform/db/engine_gate.h"

#include "platform/db/connection_firebird.h"

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <semaphore>

namespace db::detail {

namespace {

using namespace std::chrono_literals;

// Most answers come within a few milliseconds; only a longer wait is the
// program's (events, the operator's question).
constexpr auto kQuietWait = 50ms;
// A short spin spares the two thread switches of a sleep for the calls the
// client library answers from its own buffers.
constexpr int kSpins = 2000;
// How long a cancelled request may take to end before its connection is cut.
constexpr auto kCancelGrace = 2s;

void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

struct GateShared {
    std::binary_semaphore posted{0};
    std::mutex mutex;
    std::condition_variable answered;
    std::atomic<bool> done{true};
    bool quit = false;
    const Work* work = nullptr;
    std::exception_ptr error;
};

namespace {

class Pending final : public PendingCall {
public:
    explicit Pending(GateShared& shared) : s_(shared) {}
    bool answered() const override { return s_.done.load(std::memory_order_acquire); }
    void waitUntil(WaitClock::time_point deadline) const override
    {
        std::unique_lock lock(s_.mutex);
        s_.answered.wait_until(lock, deadline, [this] { return answered(); });
    }

private:
    GateShared& s_;
};

void cancel(Firebird::IAttachment* attachment, int kind)
{
    if (!attachment)
        return;
    Status status;
    try {
        attachment->cancelOperation(status.get(), kind);
    } catch (const Firebird::FbException&) {
        // Nothing running to cancel, or the connection already gone.
    }
}

} // namespace

EngineGate::EngineGate() : shared_(std::make_shared<GateShared>())
{
    worker_ = std::thread([s = shared_] {
        for (;;) {
            s->posted.acquire();
            if (s->quit)
                return;
            try {
                (*s->work)();
            } catch (...) {
                s->error = std::current_exception();
            }
            s->done.store(true, std::memory_order_release);
            {
                std::lock_guard lock(s->mutex);
            }
            s->answered.notify_all();
        }
    });
}

EngineGate::~EngineGate()
{
    shared_->quit = true;
    shared_->posted.release();
    worker_.join();
}

void EngineGate::run(const Work& work, std::chrono::seconds limit, Firebird::IAttachment* attachment, CallKind kind)
{
    if (onGateThread()) {
        work();
        return;
    }
    GateShared& s = *shared_;
    const auto started = WaitClock::now();
    s.work = &work;
    s.error = nullptr;
    s.done.store(false, std::memory_order_relaxed);
    s.posted.release();

    const Pending pending(s);
    for (int i = 0; i < kSpins && !pending.answered(); ++i)
        relax();
    if (!pending.answered())
        pending.waitUntil(started + kQuietWait);
    const bool givenUp = !pending.answered() && waitForServer(started, limit, attachment);
    if (std::exception_ptr error = std::exchange(s.error, nullptr)) {
        if (givenUp)
            throw serverSilentError(kind);
        std::rethrow_exception(error);
    }
}

bool EngineGate::waitForServer(WaitClock::time_point started, std::chrono::seconds limit,
                               Firebird::IAttachment* attachment)
{
    const Pending pending(*shared_);
    ServerWait& wait = serverWait();
    wait.wait(pending, started + limit);
    while (!pending.answered()) {
        if (wait.keepWaiting(pending, limit)) {
            wait.wait(pending, WaitClock::now() + limit);
            continue;
        }
        // The request first: a server that still works stops it and rolls
        // it back. A frozen one never reads that: cutting the connection
        // ends the wait at once, and the server drops the transaction.
        const auto grace = std::min<WaitClock::duration>(std::chrono::milliseconds(limit) / 2, kCancelGrace);
        cancel(attachment, fb_cancel_raise);
        wait.wait(pending, WaitClock::now() + grace);
        if (!pending.answered())
            cancel(attachment, fb_cancel_abort);
        while (!pending.answered())
            wait.wait(pending, WaitClock::now() + grace);
        return true;
    }
    return false;
}

Error serverSilentError(CallKind kind)
{
    const bool commit = kind == CallKind::Commit;
    Error e(commit ? QStringLiteral("O servidor não respondeu à confirmação da gravação; ela foi abandonada e o "
                                    "servidor pode ou não tê-la concluído.")
                   : QStringLiteral("O servidor não respondeu; a operação foi abandonada pelo operador e a conexão, "
                                    "desfeita."),
            -902, isc_lost_db_connection);
    std::vector<long> codes{isc_lost_db_connection, kGivenUpCode};
    if (commit)
        codes.push_back(kOutcomeUnknownCode);
    e.setCodes(std::move(codes));
    return e;
}

bool isGivenUp(const Error& e)
{
    return e.hasCode(kGivenUpCode);
}

} // namespace db::detail
