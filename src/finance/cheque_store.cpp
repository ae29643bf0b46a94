/*
 * Checks cheques and card sales as typed and writes them through the ledger functions, one
 * transaction per operation. The checks and the writes are separate: the write functions do not
 * call checkCheque() or checkCardSale(), so a caller has to run the check first and stop on a
 * refusal. Results of the ledger functions are handed back unchanged.
 */
#include "finance/cheque_store.h"

#include "platform/db/transaction.h"

namespace finance {

namespace {

// Commits after write() returns; an exception leaves before the commit and goes on to the caller.
// A result of false or 0 is still committed. write() must return a value, because it is kept in a
// variable across the commit.
template <class Write>
auto inOneTransaction(db::Connection& connection, Write write)
{
    db::Transaction transaction(connection);
    auto result = write();
    transaction.commit();
    return result;
}

} // namespace

// Returns the first refusal only, in the order date, number, value, with the field it concerns;
// nullopt means accepted. A number made of spaces counts as missing, and a value of zero or less
// is refused.
std::optional<Refusal> checkCheque(const ledger::ChequeRow& cheque)
{
    if (!cheque.goodFor.isValid())
        return Refusal{QStringLiteral("Informe a data BOM PARA do cheque!"), Refusal::Field::GoodFor};
    if (cheque.number.trimmed().isEmpty())
        return Refusal{QStringLiteral("Informe o Nº DO CHEQUE!"), Refusal::Field::Number};
    if (!(cheque.value > 0))
        return Refusal{QStringLiteral("Informe o valor do cheque!"), Refusal::Field::Value};
    return std::nullopt;
}

void insertCheques(db::Connection& connection, const ledger::ChequeRow& first, int count)
{
    inOneTransaction(connection, [&] {
        // The whole series is written before the single commit, so an error halfway does not
        // commit the cheques already written.
        ledger::writeCheques(connection, ledger::chequeSeries(first, count));
        // Only there because inOneTransaction() needs a result; the caller gets none.
        return true;
    });
}

bool changeCheque(db::Connection& connection, const ledger::StoredCheque& read, const ledger::ChequeRow& changed)
{
    return inOneTransaction(connection, [&] { return ledger::updateCheque(connection, read, changed); });
}

bool moveCheque(db::Connection& connection, const ledger::ChequeState& seen, ledger::ChequeMove move, const QDate& day)
{
    return inOneTransaction(connection, [&] { return ledger::moveCheque(connection, seen, move, day); });
}

bool deleteCheque(db::Connection& connection, qint64 id)
{
    return inOneTransaction(connection, [&] { return ledger::deleteCheque(connection, id); });
}

int deleteChequeGroup(db::Connection& connection, const ledger::ChequeGroup& group)
{
    return inOneTransaction(connection, [&] { return ledger::deleteChequeGroup(connection, group); });
}

// Works like checkCheque(), in the order card, value, date, instalments. A sale paid at once has 1
// instalment; 0 is refused.
std::optional<Refusal> checkCardSale(const ledger::CardSlip& slip)
{
    if (slip.card.trimmed().isEmpty())
        return Refusal{QStringLiteral("Escolha o Cartão!"), Refusal::Field::Card};
    if (!(slip.value > 0))
        return Refusal{QStringLiteral("Informe o VALOR TOTAL!"), Refusal::Field::Value};
    if (!slip.issued.isValid())
        return Refusal{QStringLiteral("Informe a DATA EMISSÃO!"), Refusal::Field::Issued};
    if (slip.instalments < 1)
        return Refusal{QStringLiteral("Informe o Nº PARC.!"), Refusal::Field::Instalments};
    return std::nullopt;
}

void insertCardSale(db::Connection& connection, const ledger::CardSlip& slip)
{
    inOneTransaction(connection, [&] {
        ledger::writeCardSlips(connection, {slip});
        return true;
    });
}

// All the keys are deleted under one commit, and the ledger's count is returned.
int deleteCardSales(db::Connection& connection, const std::vector<qint64>& keys)
{
    return inOneTransaction(connection, [&] { return ledger::deleteCardSlips(connection, keys); });
}

} // namespace finance
