#pragma once
// The cash book's day: what it lists and sums, its own writes (a new entry,
// the change or move of an entry, the previous day's balance carried into a
// day). Each write runs in one transaction of its own; an entry changed or
// carried is read under its row lock first, so two terminals acting on the
// same day keep both their entries and never duplicate the carried balance.

#include "ledger/cash_entry.h"
#include "platform/base/money.h"
#include "platform/db/sql_query.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace ledger {

// DOC_ORIG of the entry that carries the previous day's balance into a day.
inline const QString kCarriedBalanceOrigin = QStringLiteral("SLD_ANT");
// ESPECIE of barter entries: listed, but added to none of the day's totals.
inline const QString kBarterKind = QStringLiteral("Permuta");

// The day list (the data module's cash query) of one day (:DIA), entries of
// TOTAL_PG above 0, of one operator (:OPER) or of all, in the order written.
QString cashDayListStatement(bool allOperators);

// The four sums of TOTAL_PG of a day outside "Permuta": of the operator
// asked for and of all the others, credits and debits apart.
struct CashDayTotals {
    base::Currency credit; // COD_OPER = the operator, TIPO "C"
    base::Currency debit; // COD_OPER = the operator, TIPO "D"
    base::Currency otherCredit; // any other COD_OPER, "C"
    base::Currency otherDebit;
    base::Currency balance() const { return credit - debit; }
    base::Currency otherBalance() const { return otherCredit - otherDebit; }
    base::Currency total() const { return balance() + otherBalance(); }
};

// Those sums of one day (:DIA) for one operator (:OPER), "Permuta" (:PERMUTA) left out.
QString cashDayTotalsStatement();

// Reads a day's totals with its statement kept prepared between days.
class CashDayReader {
public:
    explicit CashDayReader(db::Connection& connection);
    // operatorCode 0 ("Todos"): every entry counts as another operator's.
    CashDayTotals totals(const QDate& day, qint64 operatorCode);

private:
    db::SqlQuery totals_;
};

// A new entry under a key of its own; returns the key. throws db::Error
// (nothing written).
qint64 addCashEntry(db::Connection& connection, CashEntry entry);

// What a change or a move writes over an entry (written by the cash book:
// no customer, VALOR equal to TOTAL_PG, no origin mark but the carried
// balance's).
struct CashRewrite {
    qint64 seq = 0;
    QDate day; // DT_CAIXA and DT_MOV
    QString description;
    double amount = 0;
    QString kind;
    std::optional<int> category; // none keeps the entry's own
    Direction direction = Direction::Credit;
    qint64 operatorCode = 0; // the operator who changes it
    QString origin; // DOC_ORIG: kCarriedBalanceOrigin for the carried balance, else empty
};
// False when the entry is gone (deleted at another terminal meanwhile):
// nothing is written. throws db::Error (nothing written).
bool rewriteCashEntry(db::Connection& connection, const CashRewrite& rewrite);

enum class CarryOutcome {
    NoHistory, // no entry before the day at all
    Zero, // that last day balances to 0: nothing written
    Inserted, // the day got its carried balance
    Replaced, // the day's carried balance was brought up to date
};
struct CarryResult {
    CarryOutcome outcome = CarryOutcome::NoHistory;
    QDate from; // the last day with entries before the day carried into
    base::Currency balance; // its credits minus its debits, "Permuta" included
    qint64 seq = 0; // the carried entry
    qint64 replacedOperator = 0; // Replaced: who had written it
};
// Carries into `day` the balance of the last day with entries before it
// (over every operator and kind): one entry of `day` with DOC_ORIG "SLD_ANT",
// replaced when it exists. Terminals carrying at once take turns. throws
// db::Error (nothing written).
CarryResult carryPreviousBalance(db::Connection& connection, const QDate& day, qint64 operatorCode);
// "****** SALDO ANTERIOR ( DIA: dd/mm/yy ) ******"
QString carriedBalanceText(const QDate& from);

} // namespace ledger
