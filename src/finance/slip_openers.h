#pragma once

namespace finance {

// The slip accounts (CADASTROS / CONTA BOLETO) and the bank slips (MOVIMENTOS
// / BOLETOS), reachable from the main window.
void registerSlipOpeners();

} // namespace finance
