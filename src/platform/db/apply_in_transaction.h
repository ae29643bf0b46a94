#pragma once
// Writing a dataset's pending changes as one unit: a window's Save and Delete
// that write one dataset call these instead of guarding the apply themselves.

namespace db {

class ClientDataSet;

// Posts the row being typed and applies every pending change in one
// transaction on the dataset's connection (a dataset without one applies as
// applyUpdates does). Throws db::Error; the changes then stay pending, to be
// saved again or cancelled.
void applyInTransaction(ClientDataSet& rows);

// Deletes the current row and applies that in one transaction. When the
// database refuses, every pending change is dropped (the row is back) and the
// error passes on.
void deleteInTransaction(ClientDataSet& rows);

} // namespace db
