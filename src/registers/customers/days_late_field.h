#pragma once
// The days an instalment is late as a calculated field of a list of
// receivables (VENC_REC, and DATAPAG_REC when the list has it).

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class ClientDataSet;
}

namespace customers {

// Days late, empty when not late, as the calculated field fieldName; hoje
// gives the day counted against while the instalment is open.
void addDaysLate(db::ClientDataSet& list, const QString& fieldName, std::function<QDate()> hoje);

} // namespace customers
