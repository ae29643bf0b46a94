#pragma once

namespace finance {

// The receivables register (F4), their settlement (F8), the settlement
// review, the details windows of the customer history, the expense
// categories (the "CATEGORIA" items), the cash book (F3), the payables
// register (F5) and their settlement (F9).
void registerFinanceOpeners();

} // namespace finance
