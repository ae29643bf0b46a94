#pragma once
// The free receipt filled for a paid instalment.

#include "finance/instalment_row.h"

namespace finance {

// N_PARC as "#00" when it is a number ("3" -> "03"), as stored otherwise.
QString parcelaDoRecibo(const QString& parcela);

// Amount received, payer, payment date and the instalment number; doisDigitos
// writes the number as parcelaDoRecibo does.
void emitirRecibo(const InstalmentRow& row, const QString& pagador, bool doisDigitos);

} // namespace finance
