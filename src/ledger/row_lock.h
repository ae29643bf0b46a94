#pragma once
// Reading a row under its lock (SELECT ... WITH LOCK) inside the caller's
// transaction, so a second terminal acting on the same row waits for the
// first and then sees its result.

#include "platform/db/error.h"

namespace ledger {

// A write of another terminal committed while this one waited for the row.
bool isUpdateConflict(const db::Error& error);

// Runs a locking read. When another terminal changed the row and committed
// while this one waited, the first attempt fails once with an update
// conflict: the row is then read again, as now committed.
template <class Read>
auto readLocked(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const db::Error& e) {
        if (!isUpdateConflict(e))
            throw;
    }
    return read();
}

} // namespace ledger
