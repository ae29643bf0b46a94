/*
 * Works out a card sale's share for one month by arithmetic alone, from the sale and fees given.
 */
#include "finance/card_receipts.h"

#include "ledger/instalment_plan.h"

#include <algorithm>

namespace finance {

CardReceipt cardReceipt(const CardSale& sale, const CardFees& fees, int year, int month)
{
    CardReceipt r;
    // At least 1, so a sale holding 0 instalments doesn't divide by zero.
    const int count = sale.debit ? 1 : std::max(sale.instalments, 1);
    const double fee = sale.debit ? fees.debit : count == 1 ? fees.onePayment : fees.perInstalment;
    r.gross = sale.value / double(count);
    r.net = r.gross - r.gross * (fee / 100.0);
    if (sale.debit) {
        r.label = QStringLiteral("1/1");
        r.creditedOn = sale.issued.addDays(1);
        return r;
    }
    // Calendar months since the sale, across years: issued November 2024, asked for February 2025,
    // 12 * 1 + 2 - 11 = 3.
    const int k = 12 * (year - sale.issued.year()) + month - sale.issued.month();
    r.label = QString::number(k) + QLatin1Char('/') + QString::number(count);
    r.creditedOn = ledger::clampedDate(year, month, std::min(sale.issued.day(), 30));
    return r;
}

} // namespace finance
