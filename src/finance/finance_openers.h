#pragma once

namespace finance {

// The receivables register (F4), their settlement (F8), the settlement
// review, the details windows of the customer history, and the control of
// received cheques and card receipts (menu "CONTROLE...").
void registerFinanceOpeners();

} // namespace finance
