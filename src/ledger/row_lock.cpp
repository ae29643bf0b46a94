/*
 * Recognises the update conflict, the one database error after which readLocked reads again.
 */
#include "ledger/row_lock.h"

namespace ledger {

bool isUpdateConflict(const db::Error& error)
{
    constexpr long kUpdateConflict = 335544451L; // isc_update_conflict
    return error.gdscode() == kUpdateConflict || error.hasCode(kUpdateConflict);
}

} // namespace ledger
