/*
 * Ties one level of the connection's transaction state to a C++ scope: the constructor opens the
 * level, and commit or rollback ends it by its id.
 */
#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/connection_state.h"
#include "platform/db/error.h"

namespace db {

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    detail::ConnectionState& state = connection_.state();
    id_ = state.beginLevel();
    level_ = static_cast<int>(state.levels.size());
    active_ = true;
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        rollback();
    } catch (...) {
        // Destructors must not throw; the server drops what was not committed.
    }
}

void Transaction::commit()
{
    if (!active_)
        throw Error(QStringLiteral("The transaction is not active"));
    // Cleared before the call, so that if commitLevel throws, the destructor does not try to roll
    // back the same level.
    active_ = false;
    connection_.state().commitLevel(id_);
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    connection_.state().rollbackLevel(id_);
}

} // namespace db
