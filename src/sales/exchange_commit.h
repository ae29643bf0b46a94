#pragma once
// Concluding an exchange whose difference is not paid now: the new goods are
// committed as a sale with the exchanged sale's payment, with no closing.

#include "sales/closed_sale.h"

namespace sales {
struct ClosingHandOver;
} // namespace sales

namespace sales::troca {

// The sale the exchange's hand-over describes: its customer, order and
// salesperson, the total less the credit of the goods given back.
ClosedSale vendaDaTroca(const ClosingHandOver& handOver, bool imprimirComprovante);

// True when the new sale was committed.
bool concluirSemFechamento(bool imprimirComprovante);

} // namespace sales::troca
