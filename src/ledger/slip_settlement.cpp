/*
 * Marks instalments as paid from a list of slip payments, found by our number and slip account.
 * For each payment the update is tried first; only when it changes no row does a count tell an
 * instalment settled earlier from an unknown one. Both statements serve the whole list, and the
 * one commit comes after the last payment.
 */
#include "ledger/slip_settlement.h"

#include "ledger/bind.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

namespace ledger {

// Only zeros at the front go: " 00012300 " becomes "12300". A number made of zeros alone becomes
// empty.
QString slipOurNumberKey(const QString& ourNumber)
{
    const QString trimmed = ourNumber.trimmed();
    qsizetype i = 0;
    while (i < trimmed.size() && trimmed.at(i) == u'0')
        ++i;
    return trimmed.mid(i);
}

std::vector<SlipSettlement> settleSlipPayments(db::Connection& connection, int account,
                                               const std::vector<SlipPayment>& payments, const QDate& today)
{
    db::Transaction transaction(connection);
    db::SqlQuery settle(connection,
                        QStringLiteral("UPDATE RECEBER SET DESC_REC = :DESCONTO, JUROS_REC = :JUROS,"
                                       " TOTAL_REC = :RECEBIDO, DATAPAG_REC = :PAGO, DATA_BAIXA_REC = :HOJE"
                                       " WHERE NS_NUM_REC = :NOSSO_NUMERO AND NUM_CONTABOLETO_REC = :CONTA"
                                       " AND DATAPAG_REC IS NULL"));
    db::SqlQuery known(connection,
                       QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NS_NUM_REC = :NOSSO_NUMERO"
                                      " AND NUM_CONTABOLETO_REC = :CONTA"));
    std::vector<SlipSettlement> outcomes;
    for (const SlipPayment& p : payments) {
        const QString key = slipOurNumberKey(p.ourNumber);
        settle.setDouble(QStringLiteral("DESCONTO"), p.discount);
        settle.setDouble(QStringLiteral("JUROS"), p.interest);
        settle.setDouble(QStringLiteral("RECEBIDO"), p.received);
        detail::bindDate(settle, QStringLiteral("PAGO"), p.paidOn);
        settle.setDate(QStringLiteral("HOJE"), today);
        settle.setString(QStringLiteral("NOSSO_NUMERO"), key);
        settle.setInt(QStringLiteral("CONTA"), account);
        // The update skips rows that have a payment date, so a payment listed twice gives Settled,
        // then AlreadySettled. Several open rows sharing the number are all settled under one
        // outcome.
        if (settle.execute() > 0) {
            outcomes.push_back(SlipSettlement::Settled);
            continue;
        }
        // The result of an earlier payment may still be open, so it is closed before new values
        // are bound.
        known.close();
        known.setString(QStringLiteral("NOSSO_NUMERO"), key);
        known.setInt(QStringLiteral("CONTA"), account);
        known.open();
        outcomes.push_back(!known.eof() && known.field(0).asInt() > 0 ? SlipSettlement::AlreadySettled
                                                                      : SlipSettlement::NotFound);
    }
    transaction.commit();
    return outcomes;
}

} // namespace ledger
