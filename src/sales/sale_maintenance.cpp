#include "sales/sale_maintenance.h"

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

QString detail(const std::exception& e)
{
    return db::describeError(e);
}

bool temLimite(db::Connection& connection, qint64 cliente)
{
    db::SqlQuery q(connection, sql::creditLimit());
    q.setInt(QStringLiteral("CLIENTE"), cliente);
    q.open();
    return !q.eof() && !q.field(0).isNull() && q.field(0).asDouble() > 0;
}

void devolverCredito(db::Connection& connection, qint64 cliente, double valor)
{
    db::SqlQuery q(connection, sql::restoreCredit());
    q.setInt(QStringLiteral("COD_CLI"), cliente);
    q.setDouble(QStringLiteral("VLR_DUPL"), -valor);
    q.execute();
}

} // namespace

QString devolverEstoque(db::Connection& connection, const StockItem& item)
{
    const auto falha = stock::move(connection, {item.produto, item.nome, item.qt, item.grade, item.usaCompos}, +1);
    if (!falha)
        return {};
    return falha->step == stock::Step::Components ? stock::componentsFailure(item.nome) : kFalhaEstoque + falha->detail;
}

QString devolucaoHistory(qint64 pedido, const QString& nomeCliente)
{
    const QString nome = nomeCliente.trimmed().isEmpty() ? QStringLiteral("Venda Caixa Rápido") : nomeCliente.left(20);
    return (QStringLiteral("DEVOLUÇÃO, Ref.:ped.:") + QString::number(pedido) + QStringLiteral(" - Cliente: ") + nome)
        .left(75);
}

QStringList removerItem(db::Connection& connection, const ItemRemoval& removal)
{
    try {
        db::Transaction tx(connection);
        if (const QString falha = devolverEstoque(connection, removal.item); !falha.isEmpty())
            return {falha};
        try {
            db::SqlQuery del(connection, sql::deleteItem());
            del.setInt(QStringLiteral("ITEM"), removal.item.autocod);
            del.execute();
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

        for (const StockItem& item : sale.itens)
            if (const QString falha = devolverEstoque(connection, item); !falha.isEmpty()) {
                result.falhas << falha;
                return result; // rolled back by the guard
            }

        bool falhou = false;
        const auto falhar = [&](const QString& text) {
            falhou = true;
            result.falhas << text;
        };

        const bool comLimite = sale.cliente != 0 && temLimite(connection, sale.cliente);

        if (sale.clienteRotativo != 0 && sale.meioPagto == QLatin1String("Cred-Rotativo")) {
            try {
                std::optional<qint64> lanc;
                db::SqlQuery rot(connection, sql::openRotating());
                rot.setInt(QStringLiteral("CODIGO"), sale.clienteRotativo);
                for (rot.open(); !rot.eof(); rot.next())
                    lanc = rot.field(0).asInt64();
                const double valor = sale.vlrTotal - sale.vlrEntrada;
                if (lanc) {
                    db::SqlQuery upd(connection, sql::lowerRotating());
                    upd.setDouble(QStringLiteral("VALOR"), valor);
                    upd.setInt(QStringLiteral("LANC"), *lanc);
                    upd.setInt(QStringLiteral("CLIENTE"), sale.clienteRotativo);
                    upd.execute();
                }
                // The commit took it from the credit only for a customer with a limit.
                if (temLimite(connection, sale.clienteRotativo))
                    devolverCredito(connection, sale.clienteRotativo, valor);
            } catch (const std::exception& e) {
                falhar(QStringLiteral("Falha, no momento de atualizar o saldo Rotativo no Contas a Receber, DETALHE:")
                       + detail(e));
            }
        }

        try {
            db::SqlQuery chq(connection, sql::deleteCheques());
            chq.setInt(QStringLiteral("PEDIDO"), sale.pedido);
            chq.execute();
            db::SqlQuery card(connection, sql::deleteCards());
            card.setInt(QStringLiteral("PEDIDO"), sale.pedido);
            card.execute();

            if (comLimite) {
                db::SqlQuery soma(connection, sql::openInstalments());
                soma.setInt(QStringLiteral("VENDA"), sale.venda);
                soma.open();
                const double total = soma.eof() || soma.field(0).isNull() ? 0.0 : soma.field(0).asDouble();
                if (total != 0)
                    devolverCredito(connection, sale.cliente, total);
            }
            db::SqlQuery rec(connection, sql::deleteReceivables());
            rec.setInt(QStringLiteral("VENDA"), sale.venda);
            rec.execute();
        } catch (const std::exception& e) {
            falhar(QStringLiteral("Falha, DETALHE:") + detail(e));
        }

        if (sale.idCaixa != 0) {
            try {
                db::SqlQuery entrada(connection, sql::cashEntry());
                entrada.setInt(QStringLiteral("SEQ"), sale.idCaixa);
                entrada.open();
                if (!entrada.eof()) {
                    const QString especie = entrada.field(QStringLiteral("ESPECIE")).asString();
                    const double valor = entrada.field(QStringLiteral("VALOR")).isNull()
                        ? 0.0
                        : entrada.field(QStringLiteral("VALOR")).asDouble();
                    entrada.close();
                    if (sale.data == hoje) {
                        db::SqlQuery del(connection, sql::deleteCash());
                        del.setInt(QStringLiteral("SEQ"), sale.idCaixa);
                        del.execute();
                    } else {
                        db::SqlQuery key(connection, sql::newCashKey());
                        key.execute();
                        const qint64 seq = key.field(QStringLiteral("ID")).asInt64();
                        db::SqlQuery ins(connection, sql::insertCash());
                        ins.setInt(QStringLiteral("SEQ"), seq);
                        ins.setDate(QStringLiteral("DT_CAIXA"), hoje);
                        ins.setInt(QStringLiteral("COD_CLI"), sale.cliente);
                        ins.setDate(QStringLiteral("DT_MOV"), hoje);
                        ins.setString(QStringLiteral("DESCRICAO"), devolucaoHistory(sale.pedido, sale.nomeCliente));
                        ins.setString(QStringLiteral("DOC_ORIG"), QString());
                        ins.setDouble(QStringLiteral("VALOR"), valor);
                        ins.setDouble(QStringLiteral("TOTAL_PG"), valor);
                        ins.setString(QStringLiteral("ESPECIE"), especie);
                        ins.setInt(QStringLiteral("CATEGORIA"), 17);
                        ins.setString(QStringLiteral("TIPO"), QStringLiteral("D"));
                        ins.setInt(QStringLiteral("COD_OPER"), sale.operador);
                        ins.execute();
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
        } catch (const std::exception& e) {
            falhar(QStringLiteral("Falha, DETALHE:") + detail(e));
        }

        if (falhou) {
            tx.rollback();
            result.falhas << kCancelado;
            return result;
        }
        tx.commit();
        result.ok = true;
    } catch (const std::exception& e) {
        result.falhas << QStringLiteral("Falha, DETALHE:") + detail(e) << kCancelado;
        result.ok = false;
    }
    return result;
}

} // namespace sales::maintenance
