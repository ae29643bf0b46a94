#pragma once
// The writes of the control of received cheques and card receipts, each in
// one transaction on the connection given. Errors of the database are thrown
// (db::Error) and nothing of the write is kept.

#include "ledger/card_slips.h"
#include "ledger/cheques.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace finance {

// The refusal of a typed value, and where the operator goes on typing.
struct Refusal {
    enum class Field { Order, Owner, Value, Bank, Issued, GoodFor, Number, Card, Instalments };
    QString text;
    Field field;
};

// A cheque typed into the register: good-for date and number are required,
// its value above zero.
std::optional<Refusal> checkCheque(const ledger::ChequeRow& cheque);
// count cheques from the one typed (ledger::chequeSeries), all or none.
void insertCheques(db::Connection& connection, const ledger::ChequeRow& first, int count);
// False when another terminal changed or deleted the cheque since it was read.
bool changeCheque(db::Connection& connection, const ledger::StoredCheque& read, const ledger::ChequeRow& changed);
// False when another terminal moved or deleted the cheque since it was seen.
bool moveCheque(db::Connection& connection, const ledger::ChequeState& seen, ledger::ChequeMove move, const QDate& day);
bool deleteCheque(db::Connection& connection, qint64 id);
int deleteChequeGroup(db::Connection& connection, const ledger::ChequeGroup& group);

// A card sale typed into the inclusion panel: a card, a value above zero and
// the date of issue.
std::optional<Refusal> checkCardSale(const ledger::CardSlip& slip);
void insertCardSale(db::Connection& connection, const ledger::CardSlip& slip);
// All or none; returns how many were deleted.
int deleteCardSales(db::Connection& connection, const std::vector<qint64>& keys);

} // namespace finance
