#pragma once
// What the payables windows write: a new payable in instalments, the change
// and deletion of an instalment, its settlement with the remainder of a
// partial payment, and the removal of a settlement. Each runs in one
// transaction of its own, all or nothing. The instalment acted on is read
// again under its row lock first, so a second terminal acting on the same
// row waits for the first and then sees its result. Nothing here touches the
// cash book: paying a supplier writes no cash entry.

#include "ledger/payables.h"
#include "ledger/receivable_operations.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace ledger {

// A new payable as the register's entry panel gives it.
struct PayableEntry {
    qint64 supplier = 0;
    QString description;
    QString condition; // "A Prazo", "A Vista"
    QString means; // ESPECIE_PAG
    QString category; // by name
    QString document;
    QString bank;
    QString protest; // the days and "D": "5D", "D" when none
    int count = 1; // 1 to 24
    double firstAmount = 0; // 0: the first takes otherAmount too
    double otherAmount = 0;
    QDate firstDue;
    QString interval; // one of intervals(), or empty: every instalment on firstDue
};
// The instalments of a new payable, "1" to "N", entered today.
std::vector<Payable> payableInstalments(const PayableEntry& entry, const QDate& today);
// Writes them. throws db::Error (nothing written).
void enterPayables(db::Connection& c, const PayableEntry& entry, const QDate& today);

// An instalment as the register's change writes it (entered again today).
struct PayableChange {
    qint64 lanc = 0;
    qint64 supplier = 0;
    QString description;
    QString condition;
    QString number;
    double value = 0;
    QDate due;
    QString means;
    QString category;
    QString document;
    QString bank;
    QString protest;
};
// False when the row is gone. throws db::Error (nothing written).
bool changePayable(db::Connection& c, const PayableChange& change, const QDate& today);
// False when the row is gone. throws db::Error.
bool deletePayable(db::Connection& c, qint64 lanc);
// Discount, interest and amount paid back to 0, payment and settlement dates
// emptied; a remainder made by the settlement stays. False when the row is
// gone. throws db::Error.
bool removePayableSettlement(db::Connection& c, qint64 lanc);

struct PayableSettlement {
    qint64 lanc = 0;
    double discount = 0;
    double interest = 0;
    double paid = 0;
    QDate paidOn;
    QDate today;
    // What a partial payment left open: a new instalment of the settled one's
    // supplier, category and document (payableRemainder).
    std::optional<Remainder> remainder;
};
enum class PayableSettleOutcome {
    Settled,
    AlreadySettled, // settled before, here or at another terminal: nothing written
    Missing, // the instalment is gone
};
// The remainder (when any) and the settlement columns. throws db::Error
// (nothing written).
PayableSettleOutcome settlePayable(db::Connection& c, const PayableSettlement& settlement);

} // namespace ledger
