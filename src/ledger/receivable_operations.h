#pragma once
// What the receivables windows write: direct entries, changes and deletions
// of instalments, the settlement with its remainder, cash entry and credit,
// and its reversal. Each runs in one transaction of its own, all or nothing.
// The instalment to settle, change, delete or reverse is read again under its
// row lock first, so a second terminal acting on the same row waits for the
// first and then sees its result.

#include "ledger/payables.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace ledger {

// --- the register ------------------------------------------------------------

struct DirectEntry {
    qint64 customer = 0;
    QString description;
    double value = 0; // of each instalment
    QString condition; // FORM_PAG
    QString means; // MEIO_PAGTO_REC
    int count = 1;
    QDate firstDue;
    std::optional<qint64> order; // CODPED_REC
    std::optional<qint64> seller; // VENDEDOR_REC, first instalment only
};
// One instalment a month from the first due date ("1", "2" ...), each
// lowering the customer's available credit by its amount. throws db::Error
// (nothing written).
void enterReceivables(db::Connection& c, const DirectEntry& entry, const QDate& today);

struct InstalmentChange {
    qint64 lanc = 0;
    qint64 customer = 0; // CODCLI_REC after the change
    QString description;
    double value = 0;
    QString condition;
    QString number;
    QDate due;
    QString means;
    std::optional<qint64> order;
    std::optional<qint64> seller;
};
// Writes the instalment (entered today) and moves that customer's available
// credit by the difference from the amount it had; an open one moved to
// another customer gives the first the old amount back and lowers the other
// by the new one.
// False when the row is gone.
// throws db::Error (nothing written).
bool changeReceivable(db::Connection& c, const InstalmentChange& change, const QDate& today);

// Deletes the instalment; a customer with a credit limit gets its amount back,
// unless its settlement gave it back already. False when the row is gone.
// throws db::Error (nothing written).
bool deleteReceivable(db::Connection& c, qint64 lanc);

// The free comment on an instalment (CM, up to 255 characters). throws db::Error.
void setComment(db::Connection& c, qint64 lanc, const QString& comment);

// --- settlement --------------------------------------------------------------

// The new instalment for what a partial payment left open.
struct Remainder {
    double value = 0;
    QDate due;
    QString number; // "3" -> "3A"
    QString dueText; // the settled instalment's due date as shown ("Resto da parcela que venceu dia: ...")
};

// The payable for what a partial payment of a payable left open: the settled
// one's supplier, category and document, "Duplicatas", "A PRAZO". The payables
// settlement writes it (PayableWriter) in its own transaction.
Payable payableRemainder(qint64 supplier, const QString& category, const QString& document, const Remainder& remainder,
                         const QDate& today);

struct Settlement {
    qint64 lanc = 0;
    QString customerName; // for the cash-book text
    QString number; // as typed (Edit3)
    QString order; // DOC_ORIG of the cash entry (Edit2), may be empty
    double discount = 0;
    double interest = 0;
    double paid = 0;
    QDate paidOn;
    QDate today;
    qint64 operatorCode = 0;
    std::optional<Remainder> remainder;
    // VLR_REC as the operator saw it, when the amounts were worked out from it.
    std::optional<double> value;
};

enum class SettleOutcome {
    Settled,
    AlreadySettled, // settled before, here or at another terminal
    Missing, // the instalment is gone
    Changed, // its amount is no longer the one the settlement was worked out from
    Failed, // a step failed: nothing was written
};
struct SettleResult {
    SettleOutcome outcome = SettleOutcome::Failed;
    QString failure; // Failed: the step's message and the database's text
    qint64 cashKey = 0; // Settled: SEQ of the cash entry
};
// Remainder instalment, settlement columns, cash-book credit (category 17)
// and, for a customer with a credit limit, the amount paid back to the
// available credit.
SettleResult settleReceivable(db::Connection& c, const Settlement& settlement);

// The settlement of slips a bank's return file reports as paid: each open
// instalment of the slip account with that our number gets the discount,
// interest, amount received, payment date and the day of the settlement,
// as settleReceivable writes them, but no cash-book entry and no credit back
// (the bank's settlement never had them).
struct SlipPayment {
    QString ourNumber; // as instalments store it (without leading zeros)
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
std::vector<SlipSettlement> settleSlipPayments(db::Connection& c, int account, const std::vector<SlipPayment>& payments,
                                               const QDate& today);

// Cash-book texts (at most 75 characters) of a settlement and of the debit
// that offsets one reversed on another day.
QString settlementCashText(const QString& number, qint64 customer, const QString& customerName);
QString reversalCashText(const QString& order, const QString& number, const QString& customerName);

struct Reversal {
    qint64 lanc = 0;
    QString customerName; // for the offsetting entry's text
    QDate today;
    qint64 operatorCode = 0;
};
enum class ReverseOutcome {
    Reversed,
    NotSettled, // open already (reversed meanwhile)
    Missing,
};
enum class CashUndo {
    None, // the settlement's cash entry no longer exists
    Removed, // paid today: the entry was deleted
    Offset, // paid another day: a debit entry dated today offsets it
};
struct ReverseResult {
    ReverseOutcome outcome = ReverseOutcome::Missing;
    CashUndo cash = CashUndo::None;
};
// Clears the settlement columns and undoes its cash entry and the credit it
// gave back. A rotating-credit instalment (its means) opens again; others
// lose the settled mark.
// throws db::Error (nothing written).
ReverseResult reverseSettlement(db::Connection& c, const Reversal& reversal);

} // namespace ledger
