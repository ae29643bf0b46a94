#pragma once
// The cash book's rules apart from its window: who may see, write, move and
// delete whose entries, the checks of an entry typed, the operator list and
// how the day's totals are shown.

#include "ledger/cash_book.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}
namespace shell {
class Session;
}

namespace finance {

// The kinds of money the cash book offers ("Dinheiro" first, preselected).
QStringList cashKinds();

// The operator selector: "Todos", then "CODIGO-USUARIO" per operator.
QStringList operatorItems(db::Connection& c);
// The code before the first "-"; "Todos" (or anything without a code) is 0.
qint64 operatorCodeOf(const QString& item);
// The user name after the first "-"; empty for "Todos".
QString operatorUserOf(const QString& item);

// PERM_MOVCAIXAOUTRO: write, change and move the cash of other operators.
bool mayWriteOthersCash(const shell::Session& s);
// PERM_MOVCAIXAOUTRO or a temporary authorization: see them.
bool maySeeOthersCash(const shell::Session& s);
// Level 1 or 2, or a temporary authorization.
bool mayDeleteCashEntries(const shell::Session& s);
// Levels 1 to 3 with "Todos" list every operator's entries; anyone else
// lists the operator selected (level 4 with "Todos": operator code 0).
bool listsAllOperators(const shell::Session& s, qint64 selected);

QString otherOperatorRefusal();
QString otherOperatorsViewRefusal();
QString deleteRefusal();

// An entry as typed.
struct CashEntryInput {
    QString description;
    double amount = 0;
    QString category; // empty: none chosen
    QString type; // "C", "D" or empty
};
enum class EntryCheck {
    Ok,
    Ignored, // empty description or amount 0: the button does nothing
    NoCategory,
    NoType,
};
EntryCheck checkEntry(const CashEntryInput& input);
// The message of a refused entry (empty for Ok and Ignored).
QString entryCheckText(EntryCheck check);

// The five totals as shown ("#,##0.00"); with "Todos" the two operator
// balances read " - ".
struct CashTotalsView {
    QString credit;
    QString debit;
    QString operatorBalance;
    QString othersBalance;
    QString total;
};
CashTotalsView totalsView(const ledger::CashDayTotals& totals, bool allSelected);

} // namespace finance
