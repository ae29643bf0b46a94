#pragma once
// The quote as it leaves the system, printed or e-mailed: the quote on screen
// (stored or not) with its totals, the shop's data and, for the e-mail, who
// issued it.

#include "sales/quotes/quote_values.h"

namespace sales::quotes {

struct QuoteDocument {
    Quote quote;
    double subProd = 0, descProd = 0, totalProd = 0;
    double subServ = 0, descServ = 0, totalServ = 0;
    double totalGeral = 0;
    QString empresa; // the shop's name as the main window shows it
    QString emitidoPor, cargo; // "Orçamento Emitido Por", "Cargo ou Função"
};

// "dd/mm/yy", or "Não Definido" without a validity date.
QString validityText(const QDate& validade);

} // namespace sales::quotes
