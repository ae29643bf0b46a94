#pragma once
// The settlement of slips a bank's return file reports as paid: each open
// instalment of the slip account with that our number gets the discount,
// interest, amount received, payment date and the day of the settlement.
// No cash-book entry is written and the customer's credit is not touched.

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace ledger {

struct SlipPayment {
    QString ourNumber; // leading zeros do not count
    double discount = 0;
    double interest = 0;
    double received = 0;
    QDate paidOn;
};

enum class SlipSettlement {
    Settled,
    AlreadySettled, // by an earlier file, or at another terminal
    NotFound, // no instalment of the account has that our number
};

// All payments in one transaction, one outcome per payment in their order;
// an instalment settled already is left as it is. throws db::Error (nothing
// written).
std::vector<SlipSettlement> settleSlipPayments(db::Connection& connection, int account,
                                               const std::vector<SlipPayment>& payments, const QDate& today);

// The our number as instalments store it: without leading zeros.
QString slipOurNumberKey(const QString& ourNumber);

} // namespace ledger
