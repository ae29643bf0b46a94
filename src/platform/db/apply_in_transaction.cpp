/*
 * Posts a row still being typed, then applies the pending changes inside a transaction that
 * commits only if the apply returns without throwing.
 */
#include "platform/db/apply_in_transaction.h"

#include "platform/db/client_dataset.h"
#include "platform/db/transaction.h"

namespace db {

void applyInTransaction(ClientDataSet& rows)
{
    if (rows.state() == DataSetState::Edit || rows.state() == DataSetState::Insert)
        rows.post();
    Connection* connection = rows.connection();
    // Without a connection there is nothing to open a transaction on.
    if (!connection) {
        rows.applyUpdates(0);
        return;
    }
    Transaction transaction(*connection);
    rows.applyUpdates(0);
    transaction.commit();
}

void deleteInTransaction(ClientDataSet& rows)
{
    rows.deleteRecord();
    try {
        applyInTransaction(rows);
    } catch (...) {
        rows.cancelUpdates();
        throw;
    }
}

} // namespace db
