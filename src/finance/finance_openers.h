#pragma once

namespace finance {

// The receivables register (F4), their settlement (F8), the settlement
// review, and the details windows of the customer history.
void registerFinanceOpeners();

} // namespace finance
