/*
 * Reverses concluded sales, either one item or the whole sale, inside a single transaction per
 * call. Both paths give stock back through devolverEstoque() and use the count of deleted rows to
 * notice that another terminal was there first. Removing an item stops at the first failure.
 * Deleting a sale stops at a failed item, but then runs its money steps one after another,
 * collecting their failures before it decides between commit and rollback.
 */
#include "sales/sale_maintenance.h"

#include "ledger/card_slips.h"
#include "ledger/cash_entry.h"
#include "ledger/cheques.h"
#include "ledger/receivables.h"
#include "ledger/row_lock.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "sales/sale_maintenance_sql.h"
#include "sales/stock_moves.h"

#include <optional>
#include <utility>

namespace sales::maintenance {

namespace sql = maintenance_sql;

namespace {

const QString kFalhaEstoque =
    QStringLiteral("Falha ao atualizar o Saldo do Estoque no Cadastro de produtos!, DETALHE:");
const QString kCancelado = QStringLiteral("Processo cancelado por falha!");
// Another terminal removed the item or deleted the sale since it was loaded:
// its stock and money were given back there already.
const QString kAlterado =
    QStringLiteral("Este pedido de venda foi alterado ou excluído em outro terminal. Carregue-o novamente!");

QString detail(const std::exception& e)
{
    return db::describeError(e);
}

// The sale's stored items, its row held until the transaction ends; -1 when
// the sale is gone.
int itensGuardados(db::Connection& connection, qint64 venda)
{
    db::SqlQuery q(connection, sql::lockSale());
    q.setInt(QStringLiteral("VENDA"), venda);
    return ledger::readLocked([&q] {
        q.open();
        // A missing sale yields -1, which no positive on-screen count can equal, so removerItem()
        // treats it like a changed sale.
        const int itens = q.eof() ? -1 : static_cast<int>(q.field(0).asInt64());
        q.close();
        return itens;
    });
}

} // namespace

QString devolverEstoque(db::Connection& connection, const StockItem& item)
{
    // The +1 is the direction of the move: the quantity returns to stock. An empty result means
    // success.
    const auto falha = stock::move(connection, {item.produto, item.nome, item.qt, item.grade, item.usaCompos}, +1);
    if (!falha)
        return {};
    // A failed component gets a text built from the product's name; the other failures carry the
    // detail reported by the move.
    return falha->step == stock::Step::Components ? stock::componentsFailure(item.nome) : kFalhaEstoque + falha->detail;
}

QString devolucaoHistory(qint64 pedido, const QString& nomeCliente)
{
    // A name of blanks counts as none. Cutting to 20 characters keeps the line short: order 1234
    // gives at most 21 + 4 + 12 + 20 = 57 characters, within the 75 allowed below.
    const QString nome = nomeCliente.trimmed().isEmpty() ? QStringLiteral("Venda Caixa Rápido") : nomeCliente.left(20);
    return (QStringLiteral("DEVOLUÇÃO, Ref.:ped.:") + QString::number(pedido) + QStringLiteral(" - Cliente: ") + nome)
        .left(75);
}

QStringList removerItem(db::Connection& connection, const ItemRemoval& removal)
{
    try {
        db::Transaction tx(connection);
        // The totals come from the screen: another terminal that removed an
        // item since the sale was loaded makes them wrong.
        if (removal.itensNaTela > 0 && itensGuardados(connection, removal.venda) != removal.itensNaTela)
            return {kAlterado};
        // Stock moves before the row is deleted. That is sound only because each return ahead of
        // commit() leaves the transaction to be rolled back, taking this move with it.
        if (const QString falha = devolverEstoque(connection, removal.item); !falha.isEmpty())
            return {falha};
        try {
            db::SqlQuery del(connection, sql::deleteItem());
            del.setInt(QStringLiteral("ITEM"), removal.item.autocod);
            del.execute();
            // When two terminals remove the same item, the second deletes no row. Leaving here
            // undoes the stock added above, so the quantity is not returned twice.
            if (del.rowsAffected() == 0)
                return {kAlterado};
            db::SqlQuery upd(connection, sql::updateTotals());
            upd.setDouble(QStringLiteral("DESCONTO"), removal.vlrDesconto);
            upd.setDouble(QStringLiteral("TOTAL"), removal.vlrTotal);
            upd.setDouble(QStringLiteral("PERCENT"), removal.indDesconto);
            upd.setInt(QStringLiteral("VENDA"), removal.venda);
            upd.execute();
        } catch (const std::exception& e) {
            return {QStringLiteral("Falha na exclusão do produto. Processo cancelado! DETALHE:") + detail(e)};
        }
        tx.commit();
        return {};
    } catch (const std::exception& e) {
        return {QStringLiteral("Falha na exclusão do produto. Processo cancelado! DETALHE:") + detail(e)};
    }
}

DeletionResult excluirVenda(db::Connection& connection, const SaleDeletion& sale, const QDate& hoje)
{
    DeletionResult result;
    try {
        db::Transaction tx(connection);

        // Each item's row goes with its stock: one already gone was given back
        // by another terminal.
        db::SqlQuery item(connection, sql::deleteItem());
        // The delete statement is prepared once and bound again for each item.
        for (const StockItem& i : sale.itens) {
            item.setInt(QStringLiteral("ITEM"), i.autocod);
            item.execute();
            if (item.rowsAffected() == 0) {
                result.falhas << kAlterado << kCancelado;
                return result; // rolled back by the guard
            }
            if (const QString falha = devolverEstoque(connection, i); !falha.isEmpty()) {
                result.falhas << falha;
                return result;
            }
        }

        bool falhou = false;
        // Notes a failure without leaving, so the later steps still run and the operator sees
        // their failures too. The flag makes the end of the function roll everything back.
        const auto falhar = [&](const QString& text) {
            falhou = true;
            result.falhas << text;
        };

        // Read outside the inner try blocks: an error here ends the deletion at once through the
        // outer catch. Customer 0 is never looked up.
        const bool comLimite = sale.cliente != 0 && ledger::hasCreditLimit(connection, sale.cliente);

        if (sale.clienteRotativo != 0 && sale.meioPagto == ledger::kRotatingMeans) {
            try {
                std::optional<qint64> lanc;
                db::SqlQuery rot(connection, sql::openRotating());
                rot.setInt(QStringLiteral("CODIGO"), sale.clienteRotativo);
                // The loop runs to the end on purpose: rows come by due date, so the last one read
                // is the latest open account. With no rows lanc stays empty and no receivable is
                // touched.
                for (rot.open(); !rot.eof(); rot.next())
                    lanc = rot.field(0).asInt64();
                // Only the part beyond the entry went to the account. A sale of 500 with an entry
                // of 100 posts -400 to the receivable, and lowering the credit by -400 raises it
                // by 400.
                const double valor = sale.vlrTotal - sale.vlrEntrada;
                if (lanc)
                    ledger::addToReceivable(connection, *lanc, -valor);
                // The commit took it from the credit only for a customer with a limit.
                if (ledger::hasCreditLimit(connection, sale.clienteRotativo))
                    ledger::lowerAvailableCredit(connection, sale.clienteRotativo, -valor);
            } catch (const std::exception& e) {
                falhar(QStringLiteral("Falha, no momento de atualizar o saldo Rotativo no Contas a Receber, DETALHE:")
                       + detail(e));
            }
        }

        try {
            ledger::deleteOrderCheques(connection, sale.pedido);
            ledger::deleteOrderCardSlips(connection, sale.pedido);
            // The open instalments must be summed before deleteSaleReceivables() removes them, or
            // there would be no amount left to restore to the customer's credit.
            if (comLimite)
                if (const double total = ledger::openSaleInstalments(connection, sale.venda); total != 0)
                    ledger::lowerAvailableCredit(connection, sale.cliente, -total);
            ledger::deleteSaleReceivables(connection, sale.venda);
        } catch (const std::exception& e) {
            falhar(QStringLiteral("Falha, DETALHE:") + detail(e));
        }

        if (sale.idCaixa != 0) {
            try {
                // An entry that can no longer be found is skipped and does not count as a failure.
                if (const auto entrada = ledger::readCashEntry(connection, sale.idCaixa)) {
                    // A sale of today simply loses its entry. For any other date the old entry
                    // stays and a debit of the same value and kind is written under a new key: 80
                    // received then becomes 80 going out on hoje.
                    if (sale.data == hoje) {
                        ledger::deleteCashEntry(connection, sale.idCaixa);
                    } else {
                        // A past day's cash is closed: the money goes out today.
                        ledger::CashEntry devolucao;
                        devolucao.seq = ledger::newCashKey(connection);
                        devolucao.day = hoje;
                        devolucao.movement = hoje;
                        devolucao.customer = sale.cliente;
                        devolucao.description = devolucaoHistory(sale.pedido, sale.nomeCliente);
                        devolucao.value = entrada->value;
                        devolucao.total = entrada->value;
                        devolucao.kind = entrada->kind;
                        devolucao.category = ledger::category::VendasERecebimentos;
                        devolucao.direction = ledger::Direction::Debit;
                        devolucao.operatorCode = sale.operador;
                        ledger::writeCashEntry(connection, devolucao);
                    }
                }
            } catch (const std::exception& e) {
                falhar(QStringLiteral("Falha, no momento de Inserir no caixa, DETALHE:") + detail(e));
            }
        }

        try {
            // The items go with their sale: nothing else would ever remove them.
            db::SqlQuery itens(connection, sql::deleteSaleItems());
            itens.setInt(QStringLiteral("VENDA"), sale.venda);
            itens.execute();
            db::SqlQuery venda(connection, sql::deleteSale());
            venda.setInt(QStringLiteral("VENDA"), sale.venda);
            venda.execute();
            // No row deleted means the sale itself is already gone, so the reversals made above
            // must not stand.
            if (venda.rowsAffected() == 0)
                falhar(kAlterado);
        } catch (const std::exception& e) {
            falhar(QStringLiteral("Falha, DETALHE:") + detail(e));
        }

        // One failed step cancels the steps that succeeded as well, including the stock returned
        // in the item loop.
        if (falhou) {
            tx.rollback();
            result.falhas << kCancelado;
            return result;
        }
        tx.commit();
        // Set only once commit() has returned; if the commit throws, the catch below reports the
        // sale as not deleted.
        result.ok = true;
    } catch (const std::exception& e) {
        result.falhas << QStringLiteral("Falha, DETALHE:") + detail(e) << kCancelado;
        result.ok = false;
    }
    return result;
}

} // namespace sales::maintenance
