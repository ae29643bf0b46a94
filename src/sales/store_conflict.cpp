/*
 * Tells lock conflicts and deadlocks from other exceptions; one that is no db::Error fails the
 * pointer cast and gives false.
 */
#include "sales/store_conflict.h"

#include "platform/db/error.h"
#include "platform/db/error_text.h"

namespace sales {

bool isConflict(const std::exception& e)
{
    const auto* error = dynamic_cast<const db::Error*>(&e);
    if (!error)
        return false;
    const db::ErrorKind kind = db::errorKind(*error);
    return kind == db::ErrorKind::LockConflict || kind == db::ErrorKind::Deadlock;
}

} // namespace sales
