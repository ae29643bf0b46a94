#pragma once

namespace finance {

// The control of received cheques ("CHEQUES PRÉ-DATADOS") and of card
// receipts ("CARTÕES DE CRÉDITOS"), both of the menu "CONTROLE...".
void registerChequeCardOpeners();

} // namespace finance
