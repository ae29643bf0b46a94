#pragma once

namespace finance {

// The receivables register (F4), their settlement (F8), the settlement
// review, the details windows of the customer history, the slip accounts
// and the bank slips.
void registerFinanceOpeners();

} // namespace finance
