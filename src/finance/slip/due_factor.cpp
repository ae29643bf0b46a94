/*
 * Turns a due date into its factor, 0 up to the base date; day 9999 gives 9999, day 10000 gives
 * 1000.
 */
#include "finance/slip/due_factor.h"

namespace slip {

int dueFactor(const QDate& due)
{
    if (!due.isValid())
        return 0;
    const qint64 days = QDate(1997, 10, 7).daysTo(due);
    if (days < 1000)
        return days > 0 ? int(days) : 0;
    return int((days - 1000) % 9000) + 1000;
}

} // namespace slip
