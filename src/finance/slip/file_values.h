#pragma once
// The values the remittance records are filled with, by field name.

#include "finance/slip/cnab_record.h"
#include "finance/slip/slip_types.h"

#include <QDateTime>

namespace slip::cnab {

// The beneficiary's fields of headers, details and trailers.
Values accountValues(const Beneficiary& account, int number, const QDateTime& when);
// One title's fields, the account's included.
Values titleValues(const Values& account, const Beneficiary& beneficiary, Layout layout, const Title& title);

} // namespace slip::cnab
