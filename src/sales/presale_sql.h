#pragma once
// Statements of the pre-sale list; every value is bound.

#include <QString>

namespace sales::presale_sql {

// All stored pre-sales (AUTOCOD_VEN, DATA_VEN, VLR_TOTAL_VEN, STATUS_VEN).
QString list();
// The same limited to one number (:AUTOCOD_VEN).
QString byNumber();

} // namespace sales::presale_sql
