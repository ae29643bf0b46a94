/*
 * Holds the database work for employee payments, which are grouped into periods that are open or
 * closed. A period is opened, receives payments while open, and is then closed or deleted together
 * with its payments. A payment may also be an outflow in the cash book; both rows are written in
 * one transaction and linked by the cash key kept in the payment. Each writing function starts its
 * own transaction and commits as its last database step, so an exception leaves before the commit.
 * The report functions only build and open a query.
 */
#include "registers/staff/pagto_func_rules.h"

#include "ledger/cash_entry.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace pagto_func {

namespace {

// Runs on the caller's connection, within the transaction the caller has already started.
int newKey(db::Connection& connection, const QString& procedure)
{
    db::StoredProc proc(connection, procedure);
    proc.execute();
    return proc.output(QStringLiteral("ID")).asInt();
}

} // namespace

// Returns the amount paid, what is still due and what was paid beyond the salary; at most one of
// the last two is above zero. With a salary of 1000, a total of 300 gives 300, 700, 0 and a total
// of 1200 gives 1200, 0, 200. A total of zero or less counts as nothing paid, and a negative
// salary then counts as zero.
Figures calculaSaldo(double total, double salario)
{
    if (total <= 0)
        return {base::reais(0), base::reais(salario > 0 ? salario : 0), base::reais(0)};
    const double saldo = salario - total;
    return {base::reais(total), base::reais(saldo > 0 ? saldo : 0), base::reais(saldo < 0 ? -saldo : 0)};
}

// Keeps the joined text within kDescricaoCaixa characters, hyphen included, with the description
// taking precedence. If the limit were 10, "Vale" and "Empregado" would give "Vale-Empre", while
// "Adiantamento" would be cut to "Adiantame-" and leave no room for the name.
QString descricaoCaixa(const QString& descricao, const QString& nome)
{
    const QString head = descricao.left(kDescricaoCaixa - 1) + QStringLiteral("-");
    return head + nome.left(kDescricaoCaixa - int(head.size()));
}

// The period starts as 'ABERTA', the status incluirPagamento() requires. Its key is returned only
// after the commit.
int abrirMovimento(db::Connection& connection, int codfunc, const QDate& inicio, const QDate& fecha)
{
    db::Transaction transaction(connection);
    const int key = newKey(connection, QStringLiteral("SP_GEN_PAGTO_FUNC_ID"));
    db::SqlQuery insert(connection,
                        QStringLiteral("INSERT INTO PAGTO_FUNC (AUTCOD_PG, CODFUNC, STATUSMOV, "
                                       "DATAINICIO, DATAFECHA) VALUES (:PG, :FUNC, 'ABERTA', :INI, :FIM)"));
    insert.setInt(QStringLiteral("PG"), key);
    insert.setInt(QStringLiteral("FUNC"), codfunc);
    insert.setDate(QStringLiteral("INI"), inicio);
    insert.setDate(QStringLiteral("FIM"), fecha);
    insert.execute();
    transaction.commit();
    return key;
}

// From here on incluirPagamento() refuses the period. A key that matches no row changes nothing
// and raises no error here.
void fecharMovimento(db::Connection& connection, int autcodPg)
{
    db::Transaction transaction(connection);
    db::SqlQuery update(connection, QStringLiteral("UPDATE PAGTO_FUNC SET STATUSMOV='FECHADA' WHERE AUTCOD_PG=:PG"));
    update.setInt(QStringLiteral("PG"), autcodPg);
    update.execute();
    transaction.commit();
}

// Payments go before their period so that none is left pointing at a deleted one. Cash book
// entries linked to those payments are not touched.
void excluirMovimento(db::Connection& connection, int autcodPg)
{
    db::Transaction transaction(connection);
    db::SqlQuery items(connection, QStringLiteral("DELETE FROM PAGTO_FUNC_DET WHERE CODPG_PGD=:PG"));
    items.setInt(QStringLiteral("PG"), autcodPg);
    items.execute();
    db::SqlQuery period(connection, QStringLiteral("DELETE FROM PAGTO_FUNC WHERE AUTCOD_PG=:PG"));
    period.setInt(QStringLiteral("PG"), autcodPg);
    period.execute();
    transaction.commit();
}

int incluirPagamento(db::Connection& connection, const Pagamento& p)
{
    db::Transaction transaction(connection);
    // The window's period may have been closed or deleted on another terminal.
    db::SqlQuery aberto(connection,
                        QStringLiteral("SELECT 1 FROM PAGTO_FUNC WHERE AUTCOD_PG=:PG AND STATUSMOV='ABERTA'"));
    aberto.setInt(QStringLiteral("PG"), p.periodo);
    aberto.open();
    if (aberto.eof())
        throw std::runtime_error("O Funcionário não tem Movimento em aberto. Abra um Movimento para ele!");
    aberto.close();
    // Zero means no cash entry. It is stored in COD_CAIXA, and excluirPagamento() acts on the cash
    // book only for a value above zero.
    int seq = 0;
    if (p.peloCaixa) {
        try {
            // Written before the payment because the payment row has to carry this entry's key.
            ledger::CashEntry saida;
            saida.seq = ledger::newCashKey(connection);
            saida.day = p.data;
            saida.movement = p.data;
            saida.description = descricaoCaixa(p.descricao, p.nome);
            saida.value = p.valor;
            saida.total = p.valor;
            saida.kind = QStringLiteral("Dinheiro");
            saida.category = ledger::category::DespesasGerais;
            saida.direction = ledger::Direction::Debit;
            saida.operatorCode = p.codOper;
            ledger::writeCashEntry(connection, saida);
            seq = static_cast<int>(saida.seq);
        } catch (const std::exception& e) {
            // A type of its own lets the caller tell a cash book failure from a failure of the
            // payment itself. Either one leaves before the commit.
            throw CaixaError(db::describeError(e).toStdString());
        }
    }
    const int key = newKey(connection, QStringLiteral("SP_GEN_PAGTOFUNCDET_ID"));
    db::SqlQuery insert(connection,
                        QStringLiteral("INSERT INTO PAGTO_FUNC_DET (AUTCOD_PGD, CODPG_PGD, CODFUNC_PGD, DATAMOV, "
                                       "DESCRICAO, VALOR, COD_CAIXA) VALUES (:PGD, :PG, :FUNC, :DATA, :DESCR, "
                                       ":VALOR, :CAIXA)"));
    insert.setInt(QStringLiteral("PGD"), key);
    insert.setInt(QStringLiteral("PG"), p.periodo);
    insert.setInt(QStringLiteral("FUNC"), p.codfunc);
    insert.setDate(QStringLiteral("DATA"), p.data);
    insert.setString(QStringLiteral("DESCR"), p.descricao);
    insert.setDouble(QStringLiteral("VALOR"), p.valor);
    insert.setInt(QStringLiteral("CAIXA"), seq);
    insert.execute();
    transaction.commit();
    return key;
}

// Removes the payment and, if it has one, its cash entry. When the cash book refuses, the
// exception leaves before the commit, so the payment's deletion is not committed alone.
void excluirPagamento(db::Connection& connection, int autcodPgd, int codCaixa, const QDate& today)
{
    db::Transaction transaction(connection);
    db::SqlQuery payment(connection, QStringLiteral("DELETE FROM PAGTO_FUNC_DET WHERE AUTCOD_PGD=:PGD"));
    payment.setInt(QStringLiteral("PGD"), autcodPgd);
    payment.execute();
    if (codCaixa > 0) {
        try {
            // The outflow goes only on the day it was made; later the cash book is closed.
            ledger::deleteCashEntryMadeOn(connection, codCaixa, today);
        } catch (const std::exception& e) {
            throw CaixaDeleteError(e.what());
        }
    }
    transaction.commit();
}

// The left join keeps payments whose employee row is gone, with an empty name. Both date limits
// are inclusive. Ordering by employee and period keeps each group together, and the payment key
// settles the order within a day.
QString reportStatement(bool oneEmployee)
{
    return QStringLiteral("SELECT D.CODPG_PGD, D.CODFUNC_PGD, D.DATAMOV, D.DESCRICAO, D.VALOR, P.STATUSMOV, "
                          "P.DATAINICIO, P.DATAFECHA, F.NOME_VDD FROM PAGTO_FUNC_DET D "
                          "JOIN PAGTO_FUNC P ON P.AUTCOD_PG = D.CODPG_PGD "
                          "LEFT JOIN FUNCIONARIO F ON F.AUTCOD_VDD = D.CODFUNC_PGD "
                          "WHERE P.STATUSMOV = :STATUS AND D.DATAMOV >= :DE AND D.DATAMOV <= :ATE")
        + (oneEmployee ? QStringLiteral(" AND D.CODFUNC_PGD = :FUNC") : QString())
        + QStringLiteral(" ORDER BY D.CODFUNC_PGD, P.DATAINICIO, D.CODPG_PGD, D.DATAMOV, D.AUTCOD_PGD");
}

void openReport(db::ClientDataSet& rows, const ReportFilter& filter)
{
    rows.close();
    rows.setCommandText(reportStatement(filter.codfunc > 0));
    rows.setParam(QStringLiteral("STATUS"), filter.fechada ? QStringLiteral("FECHADA") : QStringLiteral("ABERTA"));
    rows.setParam(QStringLiteral("DE"), filter.de);
    rows.setParam(QStringLiteral("ATE"), filter.ate);
    // Must use the same test as the call to reportStatement(): the FUNC parameter exists in the
    // text only when codfunc is above zero. Zero or less reports on all employees.
    if (filter.codfunc > 0)
        rows.setParam(QStringLiteral("FUNC"), filter.codfunc);
    rows.open();
}

} // namespace pagto_func
