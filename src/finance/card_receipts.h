#pragma once
// What a card sale brings in, instalment by instalment: the gross share, the
// net after the card's fee, its label and the day the money comes in. Amounts
// in fixed point.

#include "platform/base/money.h"

#include <QDate>
#include <QString>

namespace finance {

// The fees of a card (CARTOES), in percent.
struct CardFees {
    double onePayment = 0; // DESC_NO_VENC: credit in one payment
    double perInstalment = 0; // DESC_NO_PARC: each instalment of a credit sale in instalments
    double debit = 0; // DESC_NO_DEB
};

// A card slip (CTL_CARTAO) as the receipts see it.
struct CardSale {
    QDate issued; // EMISSAO_CCART
    base::Currency value; // VALOR_CCART: the whole amount charged
    int instalments = 1; // N_PARC_CCART
    bool debit = false; // TIPO_CCART "D"
};

struct CardReceipt {
    base::Currency gross; // VLR_PARC_BRUTA: the instalment before the fee
    base::Currency net; // VlrLiquido: what the shop receives
    QString label; // PARC: "2/3", the instalment that falls in the month
    QDate creditedOn; // Entra_em
};

// The sale's receipt in month `month` (1 to 12) of `year`: a credit sale's
// instalment k (1 = the month after the sale) comes in on the sale's day (31
// counts as 30, pulled back at a month's end); a debit comes in the day after
// the sale.
CardReceipt cardReceipt(const CardSale& sale, const CardFees& fees, int year, int month);

} // namespace finance
