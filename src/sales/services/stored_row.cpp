/*
 * Moves to a newly saved row and then gives the notice. A failed re-read is reported without
 * holding the notice back, because the row is already stored.
 */
#include "sales/services/stored_row.h"

#include "platform/db/client_dataset.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

namespace sales::services {

void showStoredRow(db::ClientDataSet& rows, bool wasNew, const QString& notice)
{
    try {
        if (wasNew) {
            rows.refresh();
            rows.last();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    shell::tell(notice);
}

} // namespace sales::services
