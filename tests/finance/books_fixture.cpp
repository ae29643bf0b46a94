/*
 * Fills the cash book, the suppliers and the payables for tests built on FinanceTest. SetUp adds
 * session permissions to the operator the base fixture signs in. Cash entries go through the
 * ledger's own functions, while suppliers and payables are inserted with SQL. The functions that
 * create a cash entry or a payable return its key, so a test can find the row again.
 */
#include "books_fixture.h"

#include "ledger/cash_entry.h"
#include "platform/db/sql_query.h"
#include "shell/session.h"

namespace qn::test {

void BooksTest::SetUp()
{
    FinanceTest::SetUp(); // the operator "CAIXA", level 1
    shell::Session& s = shell::session();
    s.alt_pagar = 1;
    s.ac_caixa = 1;
    s.perm_movcaixaoutro = 1;
}

qint64 BooksTest::addCash(const QDate& day, const QString& tipo, double total, int operadorCode, const QString& especie,
                          int categoria, const QString& descricao)
{
    ledger::CashEntry e;
    // The key is drawn before the entry is written, so the same value can be stored and returned.
    e.seq = ledger::newCashKey(dm->CONEX);
    e.day = day;
    e.movement = day;
    e.customer = 0;
    e.description = descricao;
    // Value and total are equal, as are the two dates above, so a test can't use this helper for
    // an entry where they differ.
    e.value = total;
    e.total = total;
    e.kind = especie;
    e.category = categoria;
    e.direction = ledger::directionOf(tipo);
    e.operatorCode = operadorCode;
    ledger::writeCashEntry(dm->CONEX, e);
    return e.seq;
}

void BooksTest::addSupplier(int code, const QString& name)
{
    db::SqlQuery q(dm->CONEX, QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (:C, :N)"));
    q.setInt(QStringLiteral("C"), code);
    q.setString(QStringLiteral("N"), name);
    q.execute();
}

qint64 BooksTest::addPayable(int supplier, const QString& parcela, double valor, const QDate& vencimento,
                             const QString& documento)
{
    // LANC_PAG is not among the inserted columns; the database assigns it and RETURNING hands it
    // back. TOTAL_PAG starts at 0, which leaves the instalment open.
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("INSERT INTO PAGAR (DATA_LANC_PAG, COD_FOR_PAG, DESCR_PAG, FORM_PAG, N_PARC_PAG,"
                                  " VLR_PAG, VENC_PAG, ESPECIE_PAG, N_DOC_PAG, CATEGORIA_PAG, TOTAL_PAG)"
                                  " VALUES (:HOJE, :F, 'COMPRA', 'A Prazo', :P, :V, :VENC, 'Duplicata/Boleto', :DOC,"
                                  " 'FORNECEDORES', 0) RETURNING LANC_PAG"));
    q.setDate(QStringLiteral("HOJE"), hoje);
    q.setInt(QStringLiteral("F"), supplier);
    q.setString(QStringLiteral("P"), parcela);
    q.setDouble(QStringLiteral("V"), valor);
    q.setDate(QStringLiteral("VENC"), vencimento);
    q.setString(QStringLiteral("DOC"), documento);
    q.execute();
    // The only returned column, to be read after execute.
    return q.field(0).asInt64();
}

} // namespace qn::test
