/*
 * Holds the program-wide waiting policy in one atomic pointer. The release store pairs with the
 * acquire load, so a thread that sees a new ServerWait also sees it fully built.
 */
#include "platform/db/server_wait.h"

#include <atomic>

namespace db {

namespace {

ServerWait blocking;
std::atomic<ServerWait*> installed{nullptr};

} // namespace

void ServerWait::wait(const PendingCall& call, WaitClock::time_point deadline)
{
    call.waitUntil(deadline);
}

bool ServerWait::keepWaiting(const PendingCall&, std::chrono::seconds)
{
    return false;
}

void setServerWait(ServerWait* wait)
{
    installed.store(wait, std::memory_order_release);
}

ServerWait& serverWait()
{
    ServerWait* wait = installed.load(std::memory_order_acquire);
    return wait ? *wait : blocking;
}

} // namespace db
