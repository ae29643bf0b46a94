/*
 * Runs the SQL that writes, changes, sums and deletes receivable rows and moves a customer's
 * available credit. Each function binds its values to one statement on the connection it is given
 * and executes it there. None of them begins or commits a transaction, so several calls stand or
 * fall together under the caller's. Inserting a row leaves the credit alone: a caller that wants
 * it lowered calls lowerAvailableCredit as well.
 */
#include "ledger/receivables.h"

#include "ledger/bind.h"

namespace ledger {

ReceivableWriter::ReceivableWriter(db::Connection& connection)
    : m_insert(connection,
               QStringLiteral("INSERT INTO RECEBER (DATA_LANC_REC, CODVENDA_REC, CODPED_REC, CODCLI_REC, DESCR_REC,"
                              " FORM_PAG, N_PARC, VLR_REC, VENC_REC, TOTAL_REC, MEIO_PAGTO_REC, VENDEDOR_REC,"
                              " DATAPAG_REC, STATUS_ROT) VALUES (:DATA_LANC_REC, :CODVENDA_REC, :CODPED_REC,"
                              " :CODCLI_REC, :DESCR_REC, :FORM_PAG, :N_PARC, :VLR_REC, :VENC_REC, :TOTAL_REC,"
                              " :MEIO_PAGTO_REC, :VENDEDOR_REC, :DATAPAG_REC, :STATUS_ROT)"))
{}

// The prepared statement is reused from row to row, so all fourteen parameters are bound on each
// call, including those the row leaves empty.
void ReceivableWriter::insert(const Receivable& r)
{
    db::SqlQuery& q = *m_insert;
    q.setDate(QStringLiteral("DATA_LANC_REC"), r.entered);
    detail::bindOptional(q, QStringLiteral("CODVENDA_REC"), r.sale);
    detail::bindOptional(q, QStringLiteral("CODPED_REC"), r.order);
    q.setInt(QStringLiteral("CODCLI_REC"), r.customer);
    q.setString(QStringLiteral("DESCR_REC"), r.description);
    q.setString(QStringLiteral("FORM_PAG"), r.condition);
    q.setString(QStringLiteral("N_PARC"), r.number);
    q.setDouble(QStringLiteral("VLR_REC"), r.value);
    q.setDate(QStringLiteral("VENC_REC"), r.due);
    detail::bindOptional(q, QStringLiteral("TOTAL_REC"), r.received);
    q.setString(QStringLiteral("MEIO_PAGTO_REC"), r.means);
    detail::bindOptional(q, QStringLiteral("VENDEDOR_REC"), r.seller);
    detail::bindDate(q, QStringLiteral("DATAPAG_REC"), r.paid);
    // openSaleInstalments tests STATUS_ROT IS NULL, so a row without a status must reach the table
    // as null for its value to be counted there.
    detail::bindText(q, QStringLiteral("STATUS_ROT"), r.rotating);
    q.execute();
}

void addToReceivable(db::Connection& connection, qint64 lanc, double amount)
{
    // In SQL null plus a number is null, so COALESCE lets a row without a value start from 0:
    // adding 25 gives 25. An unknown key changes no row and is not reported.
    db::SqlQuery q(connection,
                   QStringLiteral("UPDATE RECEBER SET VLR_REC = COALESCE(VLR_REC, 0) + :VALOR WHERE LANC_REC = :LANC"));
    q.setDouble(QStringLiteral("VALOR"), amount);
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
}

void setRotatingStatus(db::Connection& connection, qint64 lanc, const QString& status)
{
    db::SqlQuery q(connection, QStringLiteral("UPDATE RECEBER SET STATUS_ROT = :STATUS WHERE LANC_REC = :LANC"));
    q.setString(QStringLiteral("STATUS"), status);
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
}

std::optional<OpenRotating> latestOpenRotating(db::Connection& connection, qint64 customer)
{
    db::SqlQuery q(connection,
                   QStringLiteral("SELECT LANC_REC, VENC_REC FROM RECEBER WHERE STATUS_ROT = 'S'"
                                  " AND CODCLI_REC = :CLIENTE ORDER BY VENC_REC, LANC_REC"));
    q.setInt(QStringLiteral("CLIENTE"), customer);
    std::optional<OpenRotating> latest;
    // Rows come in ascending order and each overwrites the one before, so the last one wins: of 10
    // March and 10 April, April is returned. Without rows the result stays empty.
    for (q.open(); !q.eof(); q.next())
        latest = OpenRotating{q.field(0).asInt64(), q.field(1).asDate()};
    return latest;
}

double openSaleInstalments(db::Connection& connection, qint64 sale)
{
    // Comparing null with <> is not true in SQL, so without COALESCE an instalment with no number
    // or no means would drop out of the sum.
    db::SqlQuery q(connection,
                   QStringLiteral("SELECT SUM(VLR_REC) FROM RECEBER WHERE CODVENDA_REC = :VENDA"
                                  " AND COALESCE(N_PARC, '') <> 'ENT' AND COALESCE(MEIO_PAGTO_REC, '') <> :ROTATIVO"
                                  " AND STATUS_ROT IS NULL AND DATAPAG_REC IS NULL"));
    q.setInt(QStringLiteral("VENDA"), sale);
    q.setString(QStringLiteral("ROTATIVO"), kRotatingMeans);
    q.open();
    // SUM over no rows still returns one row, holding null; that is why null is tested as well as
    // the end of the data.
    return q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
}

void deleteSaleReceivables(db::Connection& connection, qint64 sale)
{
    // Settled instalments go too, as there is no test on DATAPAG_REC. A caller that needs
    // openSaleInstalments for the sale has to ask before this runs.
    db::SqlQuery q(connection,
                   QStringLiteral("DELETE FROM RECEBER WHERE CODVENDA_REC = :VENDA"
                                  " AND COALESCE(MEIO_PAGTO_REC, '') <> :ROTATIVO"));
    q.setInt(QStringLiteral("VENDA"), sale);
    q.setString(QStringLiteral("ROTATIVO"), kRotatingMeans);
    q.execute();
}

void lowerAvailableCredit(db::Connection& connection, qint64 customer, double amount)
{
    db::KeptQuery kept(connection, QStringLiteral("EXECUTE PROCEDURE AT_SLDCRED(:COD_CLI, :VLR_DUPL)"));
    db::SqlQuery& q = *kept;
    q.setInt(QStringLiteral("COD_CLI"), customer);
    q.setDouble(QStringLiteral("VLR_DUPL"), amount);
    q.execute();
}

bool hasCreditLimit(db::Connection& connection, qint64 customer)
{
    db::SqlQuery q(connection, QStringLiteral("SELECT LIMITECRED_CLI FROM CLIENTES WHERE COD_CLI = :CLIENTE"));
    q.setInt(QStringLiteral("CLIENTE"), customer);
    q.open();
    // An unknown customer, a null limit and a limit of 0 all count as having none.
    return !q.eof() && !q.field(0).isNull() && q.field(0).asDouble() > 0;
}

} // namespace ledger
