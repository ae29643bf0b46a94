#pragma once
// Concluding an exchange whose difference is not paid now: the new goods are
// committed through a sale closing that is never shown, with the exchanged
// sale's payment.

namespace sales::troca {

// True when the new sale was committed.
bool concluirSemFechamento(bool imprimirComprovante);

} // namespace sales::troca
