#pragma once
// After a register of the services saved its row: a new row is read again so
// that the key the database gave it shows (the last row), then the window's
// notice.

#include <QString>

namespace db {
class ClientDataSet;
}

namespace sales::services {

void showStoredRow(db::ClientDataSet& rows, bool wasNew, const QString& notice);

} // namespace sales::services
