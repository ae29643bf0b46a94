#pragma once
// What the control of received cheques and card receipts asks of the
// database. Dates, texts and names chosen from lists travel as bound
// parameters; typed text is never a pattern.

#include "platform/db/bound_statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace finance {

// --- cheques -----------------------------------------------------------------

// The kinds of "Pesquisar:" in list order, and their captions.
enum class ChequeDateKind { GoodFor, Issued, Compensated, Deposited, Returned, NotCompensated };
QStringList chequeDateKindCaptions();

// The cheques that ask for attention on `today`: good for today or earlier and
// waiting or compensated today, and those deposited two or more days ago and
// still not compensated. Ordered by the good-for date.
db::BoundStatement chequesGoodForToday(const QDate& today);
// The cheques of a kind between two dates, both included.
db::BoundStatement chequesBetween(ChequeDateKind kind, const QDate& from, const QDate& to);
// The cheques whose owner begins with the text (trimmed, in capitals; "%" and
// "_" are themselves), by good-for date.
db::BoundStatement chequesOfOwner(const QString& text);
// Every NOME_BANCO of BANCOS, by name.
db::BoundStatement bankNames();

// --- cards ---------------------------------------------------------------------

// Every card of the register (AUTCOD_CART, NOME_CART), by name.
db::BoundStatement registeredCards();
// The card slips of a month (card empty: every card), by date.
db::BoundStatement cardSalesOf(int year, int month, const QString& card);

enum class CardKindFilter { Credit, Debit };
// The slips with money coming in during the month, with their card's fees:
// credit sales with an instalment in the month, debit sales whose next day
// falls in it. Ordered by card, day of the sale and date.
db::BoundStatement cardReceivablesOf(int year, int month, const QString& card, CardKindFilter kind);

} // namespace finance
