/*
 * Gives instalments their slip numbers, takes a slip off again and marks slips as printed, all by
 * updating RECEBER. Generation first updates the account row and reads its range, then walks the
 * instalments with one running number, and finally stores that number back before the commit. The
 * running number moves on when it was used before or has just been given out. Removal leaves
 * traces on the instalment that the search for used numbers relies on.
 */
#include "finance/slip_generation.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/slip_error.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <algorithm>

namespace finance::slips {

std::vector<Generated> generateSlips(db::Connection& connection, const SlipAccount& account,
                                     const slip::Beneficiary& beneficiary, const std::vector<int>& lancs)
{
    db::Transaction transaction(connection);
    // Taking the account row first makes a second terminal wait here, then
    // read the numbers this one used.
    db::SqlQuery range(connection,
                       QStringLiteral("UPDATE CONTA_BOLETO SET NSN_PROX = COALESCE(NSN_PROX, NSN_INICIAL, 1)"
                                      " WHERE AUTOCOD = :CONTA RETURNING NSN_PROX, NSN_FINAL, NSN_INICIAL"));
    range.setInt(QStringLiteral("CONTA"), account.autocod);
    if (range.execute() == 0)
        throw slip::Error(QStringLiteral("A CONTA BOLETO %1 não existe mais.").arg(account.autocod));
    // The larger of the next and the initial number wins: a stored next of 5 with an initial
    // number raised to 100 starts at 100.
    qint64 next = std::max(range.field(0).asInt64(), range.field(2).asInt64());
    // A missing final number counts as 0, so with a next number of 1 or more the first instalment
    // already finds the range used up.
    const qint64 last = range.field(1).isNull() ? 0 : range.field(1).asInt64();

    db::SqlQuery mark(connection,
                      QStringLiteral("UPDATE RECEBER SET BOLETO_REC = 'SIM', NS_NUM_REC = :NOSSO_NUMERO,"
                                     " NS_NUMCONTRL_REC = :SEQUENCIA, BANCO_BOLETO_REC = :BANCO,"
                                     " NUM_CONTABOLETO_REC = :CONTA"
                                     " WHERE LANC_REC = :LANC AND BOLETO_REC IS NULL AND DATAPAG_REC IS NULL"));
    // A number the account gave before (its next number typed back, or a slip
    // taken back after the bank registered it) is passed over: a return file
    // would settle every instalment that carries it.
    db::SqlQuery used(connection,
                      QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NUM_CONTABOLETO_REC = :CONTA"
                                     " AND (NS_NUM_REC = :NOSSO_NUMERO OR NS_NUMCONTRL_REC = :SEQUENCIA)"));
    // The query is closed before new parameters are set, since the same one is run again for every
    // candidate. Both the bare sequence and the full our number are compared, because a removed
    // slip keeps just its sequence.
    const auto isUsed = [&](const QString& sequence, const QString& ourNumber) {
        used.close();
        used.setInt(QStringLiteral("CONTA"), account.autocod);
        used.setString(QStringLiteral("NOSSO_NUMERO"), ourNumber);
        used.setString(QStringLiteral("SEQUENCIA"), sequence);
        used.open();
        return used.field(0).asInt64() > 0;
    };
    std::vector<Generated> generated;
    for (const int lanc : lancs) {
        // With next at 10, and 10 and 11 already given, this stops at 12. It also stops once the
        // range is passed, which the test below turns into an error.
        while (next <= last) {
            const QString sequence = QString::number(next);
            if (!isUsed(sequence, slip::ourNumber(beneficiary, sequence, QDate()).key()))
                break;
            ++next;
        }
        // Thrown before the commit, so the numbers already given to earlier instalments in this
        // call are not kept either.
        if (next > last)
            throw slip::Error(QStringLiteral("Os nossos números desta CONTA BOLETO acabaram: o próximo seria %1 e o "
                                             "último é %2. Aumente \"Parar Nosso Número ao chegar\" no cadastro da "
                                             "conta. Nenhum boleto foi gerado.")
                                  .arg(next)
                                  .arg(last));
        const QString sequence = QString::number(next);
        const QString ourNumber = slip::ourNumber(beneficiary, sequence, QDate()).key();
        mark.setString(QStringLiteral("NOSSO_NUMERO"), ourNumber);
        mark.setString(QStringLiteral("SEQUENCIA"), sequence);
        mark.setString(QStringLiteral("BANCO"), account.banco);
        mark.setInt(QStringLiteral("CONTA"), account.autocod);
        mark.setInt(QStringLiteral("LANC"), lanc);
        // No row changed means the instalment already has a slip, is paid or is gone. The number
        // was not used, so it stays for the next instalment.
        if (mark.execute() == 0)
            continue;
        generated.push_back({lanc, sequence, ourNumber});
        ++next;
    }
    // Stored even when nothing was generated. After the last number is given, say 20 of a range
    // ending at 20, the account holds 21 and the next call reports the range as used up.
    db::SqlQuery advance(connection,
                         QStringLiteral("UPDATE CONTA_BOLETO SET NSN_PROX = :PROXIMO WHERE AUTOCOD = :CONTA"));
    advance.setInt(QStringLiteral("PROXIMO"), next);
    advance.setInt(QStringLiteral("CONTA"), account.autocod);
    advance.execute();
    transaction.commit();
    return generated;
}

// The sequence and the account left on the row are what generateSlips finds when it looks for used
// numbers; clearing them too would let the number be given out again.
void removeSlip(db::Connection& connection, int lanc)
{
    db::SqlQuery q(connection,
                   QStringLiteral("UPDATE RECEBER SET BOLETO_REC = NULL, NS_NUM_REC = NULL, BANCO_BOLETO_REC = NULL,"
                                  " BOLETOIMPR_REC = NULL, INVREME_REC = NULL WHERE LANC_REC = :LANC"));
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
}

// The transaction makes the marking all or nothing when an update throws. An instalment that no
// longer exists changes no row and is passed over silently.
void markPrinted(db::Connection& connection, const std::vector<int>& lancs)
{
    db::Transaction transaction(connection);
    db::SqlQuery q(connection, QStringLiteral("UPDATE RECEBER SET BOLETOIMPR_REC = 'SIM' WHERE LANC_REC = :LANC"));
    for (const int lanc : lancs) {
        q.setInt(QStringLiteral("LANC"), lanc);
        q.execute();
    }
    transaction.commit();
}

} // namespace finance::slips
