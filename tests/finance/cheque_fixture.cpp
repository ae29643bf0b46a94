/*
 * Writes cheques, cards and card slips straight into their tables and opens the control window
 * over them. A test adds its rows, opens the window for cheques or for cards, uses listed and
 * select to work with the cheque list, and checks the stored result with statusOf. The add
 * functions for cheques and cards return the new key, which the other helpers take.
 */
#include "cheque_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"

namespace qn::test {

void ChequeTest::SetUp()
{
    WindowTest::SetUp();
    // The first bank is the one a Cheque names by default; the second gives tests a different one
    // to choose.
    exec(QStringLiteral("INSERT INTO BANCOS (NOME_BANCO) VALUES ('BANCO DO POVO')"));
    exec(QStringLiteral("INSERT INTO BANCOS (NOME_BANCO) VALUES ('BANCO DA PRAÇA')"));
}

qint64 ChequeTest::addCheque(const Cheque& c)
{
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("INSERT INTO CHEQUES_PRE (PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, BOMPARA_CHQ,"
                                  " VALOR_CHQ, BANCO, N_CHQ, CODCLI_CHQ, FONE_CHQ, STATUS_CHQ, DATA_POSTADO,"
                                  " DATA_COMPEN, VEZ) VALUES (:P, :E, :O, :B, :V, :BANCO, :N, :C, :F, :S, :DP, :DC,"
                                  " :VEZ) RETURNING AUTCOD_CHQ"));
    q.setInt(QStringLiteral("P"), c.order);
    q.setDate(QStringLiteral("E"), c.issued);
    q.setString(QStringLiteral("O"), c.owner);
    q.setDate(QStringLiteral("B"), c.goodFor);
    q.setDouble(QStringLiteral("V"), c.value);
    q.setString(QStringLiteral("BANCO"), c.bank);
    q.setString(QStringLiteral("N"), c.number);
    q.setInt(QStringLiteral("C"), c.customer);
    q.setString(QStringLiteral("F"), c.phone);
    // An empty text or an invalid date is stored as NULL, not as a blank value. A cheque for which
    // only goodFor was set therefore goes in with these four columns NULL, and statusOf reports it
    // as "null|null|null|null".
    c.status.isEmpty() ? q.setNull(QStringLiteral("S")) : q.setString(QStringLiteral("S"), c.status);
    c.statusDate.isValid() ? q.setDate(QStringLiteral("DP"), c.statusDate) : q.setNull(QStringLiteral("DP"));
    c.compensated.isValid() ? q.setDate(QStringLiteral("DC"), c.compensated) : q.setNull(QStringLiteral("DC"));
    c.vez.isEmpty() ? q.setNull(QStringLiteral("VEZ")) : q.setString(QStringLiteral("VEZ"), c.vez);
    q.execute();
    return q.field(0).asInt64();
}

QString ChequeTest::statusOf(qint64 id)
{
    // Each part needs its own COALESCE, since joining a NULL with || would make the whole text
    // NULL. The casts write dates as year-month-day, for example 2025-01-10.
    return text(
        QStringLiteral("SELECT COALESCE(STATUS_CHQ, 'null') || '|' || COALESCE(CAST(DATA_POSTADO AS VARCHAR(10)),"
                       " 'null') || '|' || COALESCE(CAST(DATA_COMPEN AS VARCHAR(10)), 'null') || '|' ||"
                       " COALESCE(TRIM(VEZ), 'null') FROM CHEQUES_PRE WHERE AUTCOD_CHQ = ")
        + QString::number(id));
}

std::vector<qint64> ChequeTest::listed(TForm_ctrl_chqcart& window)
{
    std::vector<qint64> ids;
    db::ClientDataSet& rows = *window.CDS_CONSCHQ;
    // A list that was never opened gives the same empty result as an open list without rows.
    if (!rows.isActive())
        return ids;
    // Loads the remaining rows first, so that rowCount covers the whole result.
    rows.fetchAll();
    const int key = rows.fieldByName(QStringLiteral("AUTCOD_CHQ"))->index();
    for (int row = 0; row < rows.rowCount(); ++row)
        ids.push_back(rows.valueAt(row, key).toLongLong());
    return ids;
}

void ChequeTest::select(TForm_ctrl_chqcart& window, qint64 id)
{
    // A failed assertion here leaves only this helper, not the test that called it. The failure is
    // recorded with the missing key.
    ASSERT_TRUE(window.CDS_CONSCHQ->locate(QStringLiteral("AUTCOD_CHQ"), id)) << id;
}

qint64 ChequeTest::addCard(const QString& name, double onePayment, double perInstalment, double debit)
{
    // The key is the highest one in use plus 1. With an empty table COALESCE turns the missing
    // maximum into 0, so the first card gets 1.
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("INSERT INTO CARTOES (AUTCOD_CART, NOME_CART, DESC_NO_VENC, DESC_NO_PARC,"
                                  " DESC_NO_DEB) VALUES ((SELECT COALESCE(MAX(AUTCOD_CART), 0) + 1 FROM"
                                  " CARTOES), :N, :V, :P, :D) RETURNING AUTCOD_CART"));
    q.setString(QStringLiteral("N"), name);
    q.setDouble(QStringLiteral("V"), onePayment);
    q.setDouble(QStringLiteral("P"), perInstalment);
    q.setDouble(QStringLiteral("D"), debit);
    q.execute();
    return q.field(0).asInt64();
}

void ChequeTest::addCardSlip(qint64 card, const QString& name, const QDate& issued, double value, int instalments,
                             const QString& kind, qint64 order)
{
    // The values follow the order of the column list: :K carries the number of instalments and :T
    // the kind. No key is returned.
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, EMISSAO_CCART, COD_CART,"
                                  " NOMECAR_CCART, VALOR_CCART, N_PARC_CCART, TIPO_CCART) VALUES"
                                  " (:P, :E, :C, :N, :V, :K, :T)"));
    q.setInt(QStringLiteral("P"), order);
    q.setDate(QStringLiteral("E"), issued);
    q.setInt(QStringLiteral("C"), card);
    q.setString(QStringLiteral("N"), name);
    q.setDouble(QStringLiteral("V"), value);
    q.setInt(QStringLiteral("K"), instalments);
    q.setString(QStringLiteral("T"), kind);
    q.execute();
}

// The window is switched to its cheque use before it is shown. The caller owns it and must keep
// the pointer for as long as the window is needed.
std::unique_ptr<TForm_ctrl_chqcart> ChequeTest::chequeWindow()
{
    auto window = std::make_unique<TForm_ctrl_chqcart>();
    window->abrirCheques();
    window->show();
    return window;
}

std::unique_ptr<TForm_ctrl_chqcart> ChequeTest::cardWindow()
{
    // The same window class as for cheques; only the opening call decides which use it gets.
    auto window = std::make_unique<TForm_ctrl_chqcart>();
    window->abrirCartoes();
    window->show();
    return window;
}

} // namespace qn::test
