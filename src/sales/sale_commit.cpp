/*
 * Writes a closed sale to the database in one transaction: instalments or rotating account, stock,
 * cheques and cards, cash book, and then the sale's master and item rows or the service order's
 * update. commitSale first locks the stored sale to see whether another terminal concluded it.
 * Most steps catch their own errors and note them in a Run, so one pass can gather several
 * failures; the commit happens only if there are none. A lost connection ends the run at once. The
 * rest of the file builds texts for the cash book and the customer, and tells listeners of a
 * committed sale.
 */
#include "sales/sale_commit.h"

#include "ledger/card_slips.h"
#include "ledger/cash_entry.h"
#include "ledger/cheques.h"
#include "ledger/receivables.h"
#include "ledger/row_lock.h"
#include "platform/db/error_text.h"
#include "platform/db/kept_query.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "sales/closing_math.h"
#include "sales/closing_sql.h"
#include "sales/exchange.h"
#include "sales/sale_commit_sql.h"
#include "sales/sale_item_write.h"

#include <QTime>

#include <map>
#include <optional>

namespace sales {

namespace {

// Fills the reference by position, so the order must match the fields of SaleRef. The salesperson
// is text; blank or non-numeric text becomes 0.
closing::sql::SaleRef saleRefOf(const ClosedSale& s)
{
    return {s.codVenda, s.pedido, s.cliente, s.vendedor.trimmed().toLongLong(), s.data};
}

// Compares without regard to case. The literal is read as UTF-8, which accented names such as
// "Cartão" need.
bool same(const QString& a, const char* b)
{
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

QString detail(const std::exception& e)
{
    return db::describeError(e);
}

// The connection went away under the sale: its later steps cannot reach the
// database, and one message says what happened.
struct Gone {
    // The single message commitSale reports in place of the failures gathered so far.
    QString text;
};

// Collects the run's failures, reported once the transaction is undone: the
// first one decides. A failure that took the connection with it ends the run
// at once.
struct Run {
    bool falha = false;
    QStringList falhas;
    void fail(const QString& text)
    {
        falha = true;
        falhas << text;
    }
    void fail(const QString& text, const std::exception& e)
    {
        // Gone does not derive from std::exception, so the handlers of the single steps cannot
        // catch it and it reaches commitSale directly.
        if (db::isConnectionGone(e))
            throw Gone{detail(e)};
        fail(text);
    }
};

// The goods of the sale become the exchange's goods taken. Optional: a
// failure leaves the exchange's row without them and the sale goes on.
void gravarProdutosInclusos(db::Connection& c, const ClosedSale& s)
{
    QString lista;
    for (const SaleItem& i : s.itens)
        lista += troca::linha(i.produto, i.nome, s.indDesconto, i.valor);
    // Id 0 means that there is no exchange row to fill.
    if (s.idTroca == 0)
        return;
    try {
        troca::gravarProdIncluso(c, s.idTroca, lista);
    } catch (const std::exception&) {
    }
}

// What the service-order update needs of the run besides the sale.
struct OrderCommit {
    // Only with this set are the order's product rows completed; otherwise just the master is
    // updated.
    bool prodServ;
    QString vendedor;
    QString meio;
    // Key of the cash-book row, or 0 when the sale put nothing in the cash book.
    qint64 idCaixa;
    QString avulso;
};

// A service order already wrote its master and product rows: the sale
// completes them.
void concluirOrdem(Run& run, db::Connection& c, const ClosedSale& s, const OrderCommit& o)
{
    // Works in two passes: discounts and commissions are computed first, because the master stores
    // the commission sum, then the master and the product rows are updated. Failures go into run,
    // and the caller decides about the commit.
    const bool aPrazo = s.formPg == QLatin1String("A PRAZO");
    const QString vendedor = o.vendedor.isEmpty() ? QStringLiteral("0") : o.vendedor;
    const bool semVendedor = vendedor == QLatin1String("0");
    const double percent = s.ordem ? s.ordem->descontoProdutos : 0;
    const double taxaVendedor = aPrazo ? s.comissaoApVendedor : s.comissaoAvVendedor;

    // Values worked out for one product row, held until the master has been written.
    struct Row {
        qint64 autocod;
        double desconto;
        double comissao;
    };
    std::vector<Row> rows;
    double totalComissao = 0;
    if (o.prodServ && s.ordem) {
        for (const ServiceOrderProduct& p : s.ordem->produtos) {
            // A total of 200 at 5 percent gives a discount of 10 and a net of 190; a rate of 3
            // then earns 5.70.
            Row row{p.autocod, base::roundTo(p.total * percent / 100, -2), 0};
            if (!semVendedor) {
                const double liquido = p.total - p.total * percent / 100;
                // The product's own rate, for cash or term, applies when above zero; otherwise the
                // salesperson's rate does.
                const double r = aPrazo ? p.comissaoAp : p.comissaoAv;
                row.comissao = liquido * (r > 0 ? r : taxaVendedor) / 100;
            }
            totalComissao += row.comissao;
            rows.push_back(row);
        }
    }

    const QString falhaMestre =
        QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:");
    const QString falhaItem = QStringLiteral("Falha na atualização tabela Mestre de Vendas da Ordem de "
                                             "Serviço(#Atualiza_complemento_VendasDetalhe#). Processo cancelado. "
                                             "DETALHE:");
    try {
        db::KeptQuery kept(c, commit_sql::updateOrderMaster());
        db::SqlQuery& q = *kept;
        q.setInt(QStringLiteral("N_PED_VEN"), s.pedido);
        // Rotating credit is stored as a term sale in one instalment, without discount, dated
        // today and under the master's salesperson, whatever the closing held for these fields.
        q.setDate(QStringLiteral("DATA_VEN"), s.rotativo ? QDate::currentDate() : s.data);
        q.setInt(QStringLiteral("CODVENDOR_VEN"),
                 s.rotativo ? s.mestre.vendedor.toLongLong() : o.vendedor.toLongLong());
        q.setString(QStringLiteral("TIPO_VEN"), s.tipo);
        q.setInt(QStringLiteral("CODCLI_VEN"), s.cliente);
        q.setString(QStringLiteral("FORM_PG_VEN"), s.rotativo ? QStringLiteral("A PRAZO") : s.formPg);
        q.setString(QStringLiteral("MEIO_PAGTO_VEN"), o.meio);
        q.setString(QStringLiteral("N_PAR_VEN"), s.rotativo ? QStringLiteral("1") : s.nParcelas);
        q.setDouble(QStringLiteral("VLR_ENT_VEN"), s.vlrEntrada);
        q.setInt(QStringLiteral("ID_CAIXA_VEN"), o.idCaixa);
        q.setDouble(QStringLiteral("IND_DESC_VEN"), s.rotativo ? 0.0 : s.indDesconto);
        q.setDouble(QStringLiteral("VLR_DES_VEN"), s.rotativo ? 0.0 : s.vlrDesconto);
        q.setDouble(QStringLiteral("VLR_TOTAL_VEN"), s.total.toDouble());
        q.setDouble(QStringLiteral("T_COMISSAO_VEN"), base::roundTo(totalComissao, -2));
        q.setDouble(QStringLiteral("TOTAL_SERV"), s.totalServicos);
        q.setInt(QStringLiteral("COD_OPER_VEN"), s.operador);
        // The order's own delivery text stays when the data module holds no master.
        if (s.mestre.present)
            q.setString(QStringLiteral("END_ENTREGA_VEN"), s.mestre.endEntrega);
        else
            q.setNull(QStringLiteral("END_ENTREGA_VEN"));
        q.setString(QStringLiteral("OBS_VEN"),
                    s.ordem && s.ordem->emTroca ? QStringLiteral("SALDO DE TROCA DO PED.:") + QString::number(s.pedido)
                                                : QString());
        q.setString(QStringLiteral("CLIENTE_AVULSO_VEN"), o.avulso);
        q.setInt(QStringLiteral("AUTOCOD_VEN"), s.codVenda);
        q.execute();
        // No row of the order: the payment rows would belong to no sale.
        if (q.rowsAffected() == 0)
            run.fail(falhaMestre + QStringLiteral("a ordem de serviço não está gravada."));
    } catch (const std::exception& e) {
        run.fail(falhaMestre + detail(e), e);
    }

    // Taken once, so that the rows of one sale share the same time.
    const QTime agora = QTime::currentTime();
    for (const Row& row : rows) {
        // Each row has its own handler: a failed one is noted and the next is still tried, unless
        // the connection is gone.
        try {
            db::KeptQuery kept(c, commit_sql::completeOrderItem());
            db::SqlQuery& q = *kept;
            q.setDate(QStringLiteral("DATA_VD"), s.data);
            q.setTime(QStringLiteral("HORA_VD"), agora);
            q.setDouble(QStringLiteral("DESC_VD"), row.desconto);
            q.setInt(QStringLiteral("CODVENDEDOR_VD"), vendedor.toLongLong());
            q.setDouble(QStringLiteral("COMISSAO_VD"), row.comissao);
            q.setInt(QStringLiteral("AUTOCOD_VD"), row.autocod);
            q.execute();
            if (q.rowsAffected() == 0)
                run.fail(falhaItem + QStringLiteral("o produto da ordem de serviço não está gravado."));
        } catch (const std::exception& e) {
            run.fail(falhaItem + detail(e), e);
        }
    }
}

// The stored sale's row as this transaction holds it: a second terminal
// writing the same sale waits, then reads what the first one committed.
struct StoredSale {
    QString status; // STATUS_VEN
    double total = 0;
    QString meio; // MEIO_PAGTO_VEN
};
// Returns empty when the sale is not stored yet. The lock belongs to the caller's transaction, so
// the answer holds until that commits or rolls back.
std::optional<StoredSale> lockStoredSale(db::Connection& c, qint64 codVenda)
{
    db::KeptQuery kept(c, commit_sql::lockSale());
    db::SqlQuery& q = *kept;
    q.setInt(QStringLiteral("VENDA"), codVenda);
    return ledger::readLocked([&q] {
        q.open();
        std::optional<StoredSale> row;
        // Read by position: the columns of lockSale must stay in the order status, total, means of
        // payment.
        if (!q.eof())
            row = StoredSale{q.field(0).asString().trimmed(), q.field(1).asDouble(), q.field(2).asString().trimmed()};
        q.close();
        return row;
    });
}

// A service order's sale that another terminal paid meanwhile (as the order
// window tells a paid one).
bool orderPaidElsewhere(db::Connection& c, qint64 codVenda)
{
    // Either sign is enough: a total above zero or a means of payment already filled in. An order
    // not stored counts as unpaid.
    const auto row = lockStoredSale(c, codVenda);
    return row && (row->total > 0 || !row->meio.isEmpty());
}

// Created on first use, so a subscription works however early it is made. The keys rise with each
// subscription, and listeners are therefore called in the order they came.
std::map<int, std::function<void()>>& listeners()
{
    static std::map<int, std::function<void()>> all;
    return all;
}

} // namespace

// A products sale already stored is a fetched pre-sale.
bool concludedElsewhere(db::Connection& c, qint64 codVenda)
{
    // A sale not stored is new and passes, and so does one still marked "PRE-VENDA". Another
    // status means it was concluded already.
    const auto row = lockStoredSale(c, codVenda);
    return row && row->status != QLatin1String("PRE-VENDA");
}

// Returns the first failure's text, or an empty one when all went well. Rotating credit takes
// precedence over instalments; a sale with neither writes nothing here.
QString writeInstalmentsOf(db::Connection& c, const ClosedSale& s)
{
    const closing::sql::SaleRef sale = saleRefOf(s);
    QString failure;
    // Keeps the first message only. A later step still runs after a failed one, but its message is
    // dropped.
    auto keep = [&failure](const QString& text) {
        if (!text.isEmpty() && failure.isEmpty())
            failure = text;
    };
    if (s.rotativo) {
        // The amount charged to the account is the total less the down payment, subtracted as
        // Currency rather than as doubles: 100 with 30 paid leaves 70.
        const double valor = (s.total - base::Currency::fromDouble(s.vlrEntrada)).toDouble();
        keep(closing::sql::updateRotatingAccount(c, sale, valor, s.diaVencimentoRotativo, s.formaPagto, s.semLimite)
                 .failure);
    } else if (s.crediario) {
        keep(closing::sql::writeInstalments(c, sale, s.parcelas));
        // A customer without a limit has no available credit to reduce.
        if (!s.semLimite)
            keep(closing::sql::lowerCredit(c, sale.cliente, s.financiado));
    }
    return failure;
}

// Works like writeInstalmentsOf: if both steps fail, the cheques' message is the one returned. The
// card step is called even when the sale has no cards.
QString writeChequesAndCardsOf(db::Connection& c, const ClosedSale& s)
{
    const closing::sql::SaleRef sale = saleRefOf(s);
    QString failure;
    auto keep = [&failure](const QString& text) {
        if (!text.isEmpty() && failure.isEmpty())
            failure = text;
    };
    if (!s.cheques.empty())
        keep(closing::sql::writeCheques(c, sale, s.cheques, s.foneCheques));
    keep(closing::sql::writeCardParts(c, sale, s.cartoes));
    return failure;
}

// Joins a phrase for the kind of payment, the order number and the customer. For "Produtos" paid
// in "Dinheiro" with customer 0, no name and order 42, it gives "Venda à vista em dinheiro, Ped.:
// 0042 - Venda Rápida". A payment kind not listed leaves the phrase empty, so the text starts with
// the number.
QString cashHistory(const QString& kind, const QString& especie, qint64 cliente, const QString& nomeCliente,
                    qint64 pedido)
{
    const QString k = kind == QLatin1String("Produtos") ? QStringLiteral("Venda ")
        : kind == QLatin1String("Prod/Serv")            ? QStringLiteral("Venda c/ serv. ")
                                                        : QStringLiteral("Serviço ");
    const bool avulso = cliente == 0;
    QString frase;
    if (same(especie, "Dinheiro"))
        frase = avulso ? k + QStringLiteral("à vista em dinheiro, Ped.: ")
                       : k + QStringLiteral(" à vista em dinheiro, Ped.: ");
    else if (same(especie, "Cheque"))
        frase = k + QStringLiteral(" com Cheque, Ped.: ");
    else if (same(especie, "Cart/cred"))
        frase = QStringLiteral("Valor em Cartão Ref. ao Ped.: ");
    else if (same(especie, "Cheq/cred"))
        frase =
            avulso ? k + QStringLiteral("em Cheque Ref. ao Ped.: ") : QStringLiteral("Valor em Cheque Ref. ao Ped.: ");
    else if (same(especie, "Cartão"))
        frase = k + QStringLiteral(" só a Cartão, Ped.: ");
    else if (same(especie, "Din/chq"))
        frase = avulso ? k + QStringLiteral(" em Din/Cheq Ref. ao Ped.:")
                       : QStringLiteral("Valor em Din/Cheq Ref. ao Ped.:");
    else if (same(especie, "Din/Cart"))
        frase = avulso ? k + QStringLiteral("em Din/Cartão Ref. ao Ped.:")
                       : QStringLiteral("Valor em Din/Cartão Ref. ao Ped.:");
    else if (same(especie, "Din/chq/Cart"))
        frase = avulso ? k + QStringLiteral(" em Din/Cheq/cart Ref. ao Ped.:")
                       : QStringLiteral("Valor em Din/Cheq/cart Ref. ao Ped.:");
    else if (same(especie, "Din"))
        frase = QStringLiteral("Entrada em dinheiro, Ref. ao ped.:");

    const QString numero = QStringLiteral("%1").arg(pedido, 4, 10, QLatin1Char('0'));
    const QString nome = nomeCliente.left(20);
    // A registered customer is always named. For customer 0 the typed name follows, and only a
    // nameless sale in cash or by card becomes "Venda Rápida".
    QString sufixo;
    if (!avulso)
        sufixo = QStringLiteral(" - Cliente: ") + nome;
    else if (!nomeCliente.isEmpty() || !(same(especie, "Dinheiro") || same(especie, "Cartão")))
        sufixo = QLatin1Char(' ') + nome;
    else
        sufixo = QStringLiteral(" - Venda Rápida");
    // The cut falls at the end, so a long text loses part of the customer's name and not the order
    // number.
    return (frase + numero + sufixo).left(75);
}

// Runs the whole sale and tells how it ended. Messages go to report, and after RolledBack or
// ConnectionGone the caller must not treat the sale as stored.
CommitOutcome commitSale(db::Connection& c, const ClosedSale& s, const Reporter& report)
{
    const bool produtos = s.tipo == QLatin1String("Produtos");
    const bool prodServ = s.tipo == QLatin1String("Prod/Serv");
    const bool ordemServico = prodServ || s.tipo == QStringLiteral("Serviços");
    const bool aPrazo = s.formPg == QLatin1String("A PRAZO");
    const double percent = s.indDesconto;
    const QString vendedor = s.vendedor.trimmed();
    // An exchange completed at the counter (not at the point of sale).
    const bool trocaNoBalcao = s.emTroca && !s.pdv;

    // Declared outside the try block, so the failures outlive the transaction and can be reported
    // after it has ended.
    Run run;
    // Stays 0 when no money enters the cash book; the master then stores 0 and no cash row is
    // written.
    qint64 idCaixa = 0;
    try {
        db::Transaction tx(c);
        if (produtos && concludedElsewhere(c, s.codVenda)) {
            // Undone before the message, so the lock on the sale's row is not held while report
            // runs.
            tx.rollback();
            report(kConcludedElsewhere);
            return CommitOutcome::RolledBack;
        }
        // An exchange on a paid order settles its balance on that same sale.
        if (ordemServico && !(s.ordem && s.ordem->emTroca) && orderPaidElsewhere(c, s.codVenda)) {
            tx.rollback();
            report(QStringLiteral("Esta Ordem de Serviço já foi paga em outro terminal. Processo cancelado!"));
            return CommitOutcome::RolledBack;
        }
        // Drawn inside the sale's transaction: one commit for the whole sale.
        if (s.vlrCaixa > 0)
            idCaixa = ledger::newCashKey(c);

        // Noted without leaving the run: the later steps still execute and may add failures of
        // their own, but the commit is already ruled out.
        if (const QString parcelas = writeInstalmentsOf(c, s); !parcelas.isEmpty())
            run.fail(parcelas);

        // Left empty for service orders, whose product rows are stored already and are completed
        // by concluirOrdem.
        std::vector<SaleItem> items = produtos ? s.itens : std::vector<SaleItem>{};
        // Parallel to items by index: filled in the commission loop and read again when the item
        // rows are written.
        struct Written {
            double desconto = 0;
            std::optional<double> comissao; // empty when the salesperson is "0"
        };
        std::vector<Written> written(items.size());

        if (produtos) {
            // Kept prepared from sale to sale (prepared on first use: a
            // failure still belongs to its step).
            db::KeptQuery keptEstoque(c, commit_sql::lowerStock());
            db::KeptQuery keptGrade(c, commit_sql::lowerGrade());
            db::KeptQuery keptComponentes(c, commit_sql::components());
            db::SqlQuery& estoque = *keptEstoque;
            db::SqlQuery& grade = *keptGrade;
            db::SqlQuery& componentes = *keptComponentes;
            // Lowers stock for the product itself, then for its grade if it has one, then for its
            // components.
            for (const SaleItem& i : items) {
                try {
                    estoque.setDouble(QStringLiteral("QT"), i.qt);
                    estoque.setInt(QStringLiteral("COD"), i.produto);
                    estoque.execute();
                } catch (const std::exception& e) {
                    run.fail(QStringLiteral("Falha na atualização do estoque. Processo cancelado!"), e);
                }
                if (i.grade) {
                    try {
                        grade.setDouble(QStringLiteral("QT"), i.qt);
                        grade.setInt(QStringLiteral("GRADE"), *i.grade);
                        grade.execute();
                    } catch (const std::exception& e) {
                        run.fail(QStringLiteral("Falha na atualização na GRADE DE PRODUTOS. Processo cancelado!"), e);
                    }
                }
                // Text in this field marks a product made of others. Only its direct components
                // are lowered; theirs are not followed further.
                if (!i.usaCompos.trimmed().isEmpty()) {
                    const QString falhaComp =
                        QStringLiteral("Falha na Atualização do Saldo do Estoque nos Produtos que "
                                       "Compôem esse( ")
                        + i.nome + QStringLiteral(" ).") + QStringLiteral(" Processo cancelado!");
                    // The components are read to the end and the query closed before their stock
                    // is lowered.
                    std::vector<std::pair<qint64, double>> comps;
                    try {
                        db::SqlQuery& q = componentes;
                        q.setInt(QStringLiteral("CODIGOPRODUTO"), i.produto);
                        for (q.open(); !q.eof(); q.next())
                            comps.emplace_back(q.field(QStringLiteral("COD_PROD_INC")).asInt64(),
                                               q.field(QStringLiteral("QT_COMP")).asDouble());
                        q.close();
                    } catch (const std::exception& e) {
                        run.fail(falhaComp, e);
                    }
                    for (const auto& [codigo, qtComp] : comps) {
                        try {
                            // Quantity sold times quantity per unit: 3 sold with 2 of a component
                            // in each lowers that component by 6. It reuses the statement prepared
                            // for the products.
                            estoque.setDouble(QStringLiteral("QT"), i.qt * qtComp);
                            estoque.setInt(QStringLiteral("COD"), codigo);
                            estoque.execute();
                        } catch (const std::exception& e) {
                            run.fail(falhaComp, e);
                        }
                    }
                }
            }
            if (trocaNoBalcao)
                gravarProdutosInclusos(c, s);
        }

        // Runs for service orders as well as for products sales.
        if (const QString documentos = writeChequesAndCardsOf(c, s); !documentos.isEmpty())
            run.fail(documentos);

        // Cash-book row. Its failure cancels the sale too: the master would
        // point to a cash entry that does not exist.
        if (idCaixa > 0) {
            try {
                ledger::CashEntry entry;
                entry.seq = idCaixa;
                entry.day = s.data;
                entry.movement = s.data;
                entry.customer = s.cliente;
                entry.description = cashHistory(s.tipo, s.especie, s.cliente, s.nomeCliente, s.pedido);
                entry.value = s.vlrCaixa;
                entry.total = s.vlrCaixa;
                // "Din" is stored as "Dinheiro", while the description above was built from the
                // raw value, which is what selects the down-payment wording.
                entry.kind = s.especie == QLatin1String("Din") ? QStringLiteral("Dinheiro") : s.especie;
                entry.category = ledger::category::VendasERecebimentos;
                entry.direction = ledger::Direction::Credit;
                entry.operatorCode = s.operador;
                ledger::writeCashEntry(c, entry);
            } catch (const std::exception& e) {
                run.fail(QStringLiteral("Falha, no momento de Inserir no caixa, DETALHE:") + detail(e), e);
            }
        }

        // Worked out once, for the products master and the service order alike.
        const QString avulso = avulsoOf(s);

        if (produtos) {
            // Commissions first: the master carries their sum.
            double totalComissao = 0;
            const double taxaVendedor = aPrazo ? s.comissaoApVendedor : s.comissaoAvVendedor;
            // Blank counts as no salesperson, just like "0".
            const bool semVendedor = vendedor.isEmpty() || vendedor == QLatin1String("0");
            for (std::size_t k = 0; k < items.size(); ++k) {
                const SaleItem& i = items[k];
                // The discount is stored even without a salesperson. A total of 80 at 10 percent
                // gives 8 and a net of 72; a rate of 2.5 then earns 1.80.
                written[k].desconto = base::roundTo(i.total * percent / 100, -2);
                if (semVendedor)
                    continue;
                const double liquido = i.total - i.total * percent / 100;
                const double r = aPrazo ? i.comissaoAp : i.comissaoAv;
                // Rounded per item before being added, so the master's sum agrees with the
                // commissions on the item rows.
                written[k].comissao = base::roundTo(liquido * (r > 0 ? r : taxaVendedor) / 100, -2);
                totalComissao += *written[k].comissao;
            }

            // An exchange's balance sale names the exchanged order instead.
            const QString avulsoMestre =
                trocaNoBalcao ? QStringLiteral("SALDO DE TROCA DO PED.:") + QString::number(s.pedido) : avulso;

            try {
                db::KeptQuery kept(c, commit_sql::insertMaster());
                db::SqlQuery& q = *kept;
                q.setInt(QStringLiteral("AUTOCOD_VEN"), s.codVenda);
                q.setInt(QStringLiteral("N_PED_VEN"), s.pedido);
                // A sale without a number here stores null rather than 0.
                if (s.mestre.nNf.isEmpty())
                    q.setNull(QStringLiteral("N_NF_VEN"));
                else
                    q.setInt(QStringLiteral("N_NF_VEN"), s.mestre.nNf.toLongLong());
                // The same rules for rotating credit as in concluirOrdem: dated today, on term,
                // one instalment, no discount. The item rows below follow its date and
                // salesperson.
                q.setDate(QStringLiteral("DATA_VEN"), s.rotativo ? QDate::currentDate() : s.data);
                q.setInt(QStringLiteral("CODVENDOR_VEN"),
                         s.rotativo ? s.mestre.vendedor.toLongLong() : vendedor.toLongLong());
                q.setString(QStringLiteral("TIPO_VEN"), QStringLiteral("Produtos"));
                q.setInt(QStringLiteral("CODCLI_VEN"), s.cliente);
                q.setString(QStringLiteral("FORM_PG_VEN"), s.rotativo ? QStringLiteral("A PRAZO") : s.formPg);
                q.setString(QStringLiteral("MEIO_PAGTO_VEN"), s.meioPagto);
                q.setString(QStringLiteral("N_PAR_VEN"), s.rotativo ? QStringLiteral("1") : s.nParcelas);
                q.setDouble(QStringLiteral("VLR_ENT_VEN"), s.vlrEntrada);
                q.setInt(QStringLiteral("ID_CAIXA_VEN"), idCaixa);
                q.setDouble(QStringLiteral("IND_DESC_VEN"), s.rotativo ? 0.0 : s.indDesconto);
                q.setDouble(QStringLiteral("VLR_DES_VEN"), s.rotativo ? 0.0 : s.vlrDesconto);
                q.setDouble(QStringLiteral("VLR_TOTAL_VEN"), s.total.toDouble());
                q.setDouble(QStringLiteral("T_COMISSAO_VEN"), base::roundTo(totalComissao, -2));
                q.setDouble(QStringLiteral("TOTAL_SERV"), 0);
                q.setInt(QStringLiteral("COD_OPER_VEN"), s.operador);
                q.setString(QStringLiteral("CLIENTE_AVULSO_VEN"), avulsoMestre);
                q.setString(QStringLiteral("END_ENTREGA_VEN"), s.mestre.endEntrega);
                q.setString(QStringLiteral("OBS_VEN"), s.obs);
                q.setString(QStringLiteral("MODO_VEN"), s.mestre.modo);
                // Replaces a pre-sale's status. concludedElsewhere depends on it: a stored sale no
                // longer marked "PRE-VENDA" is refused on the next attempt.
                q.setString(QStringLiteral("STATUS_VEN"), QString());
                q.execute();
            } catch (const std::exception& e) {
                run.fail(QStringLiteral("Falha na atualização tabela Mestre de Vendas. Processo cancelado. DETALHE:")
                             + detail(e),
                         e);
            }

            // A fetched pre-sale: its stored items no longer on the sale go
            // (they would stay on it without lowering stock).
            try {
                // One placeholder for each item that already has a key: keys 11, 0 and 15 give
                // ":K0,:K1" bound to 11 and 15. On a new sale the list is empty.
                QStringList kept;
                std::vector<qint64> keys;
                for (const SaleItem& i : items)
                    if (i.autocod != 0) {
                        kept << QStringLiteral(":K%1").arg(keys.size());
                        keys.push_back(i.autocod);
                    }
                db::KeptQuery keptDrop(c, commit_sql::dropItemsNotKept(kept.join(QLatin1Char(','))));
                db::SqlQuery& drop = *keptDrop;
                drop.setInt(QStringLiteral("VENDA"), s.codVenda);
                // The names must match the placeholders built above, so K0 receives the first key
                // kept.
                for (std::size_t k = 0; k < keys.size(); ++k)
                    drop.setInt(QStringLiteral("K%1").arg(k), keys[k]);
                drop.execute();
            } catch (const std::exception& e) {
                run.fail(QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:")
                             + detail(e),
                         e);
            }

            const QTime agora = QTime::currentTime();
            db::KeptQuery keptIns(c, commit_sql::insertItem());
            db::KeptQuery keptChave(c, commit_sql::newItemKey());
            db::SqlQuery& ins = *keptIns;
            db::SqlQuery& novaChave = *keptChave;
            for (std::size_t k = 0; k < items.size(); ++k) {
                const SaleItem& i = items[k];
                qint64 key = i.autocod;
                // Items fetched from a pre-sale keep their key; a new one draws its own here.
                if (key == 0) {
                    try {
                        novaChave.execute();
                        key = novaChave.field(QStringLiteral("ID")).asInt64();
                    } catch (const std::exception& e) {
                        run.fail(QStringLiteral("Falha criação o código para o campo autocod_vd de vendas detalhe. "
                                                "Processo cancelado. DETALHE:")
                                     + detail(e),
                                 e);
                        // Without a key this item cannot be written. The next ones are still
                        // tried, although the sale will not be committed.
                        continue;
                    }
                }
                try {
                    SaleItemRow row;
                    row.autocod = key;
                    row.venda = s.codVenda;
                    row.produto = i.produto;
                    row.qt = i.qt;
                    row.valor = i.valor;
                    row.total = i.total;
                    row.data = s.rotativo ? QDate::currentDate() : s.data;
                    row.hora = agora;
                    // Uses the values computed before the master was written, so master and items
                    // come from the same figures.
                    row.desconto = written[k].desconto;
                    // The master's salesperson: rotating credit keeps the one the screen left.
                    row.vendedor = s.rotativo ? s.mestre.vendedor.toLongLong() : vendedor.toLongLong();
                    row.comissao = written[k].comissao;
                    row.grade = i.grade;
                    row.descrGrade = i.descrGrade;
                    row.usaCompos = i.usaCompos;
                    row.codBarra = i.codBarra;
                    writeSaleItem(ins, row);
                } catch (const std::exception& e) {
                    run.fail(QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. "
                                            "DETALHE:")
                                 + detail(e),
                             e);
                    // One failed write already cancels the sale, so the remaining items are left
                    // out.
                    break;
                }
            }
        }

        // Comes after the cash key and the walk-in name are known, since the order's master stores
        // both.
        if (ordemServico)
            concluirOrdem(run, c, s, OrderCommit{prodServ, vendedor, s.meioPagto, idCaixa, avulso});

        // Runs while the transaction is still open and only if no step failed. An exception from
        // the hook prevents the commit.
        if (!run.falha && beforeCommitHook())
            beforeCommitHook()();
        if (!run.falha) {
            tx.commit();
            return CommitOutcome::Committed;
        }
    } catch (const Gone& gone) {
        // The failures noted earlier are not reported here, only the loss of the connection.
        report(gone.text);
        return CommitOutcome::ConnectionGone;
    } catch (const std::exception& e) {
        // Covers a connection lost outside the steps that use run.fail, for example while locking
        // the sale or committing.
        if (db::isConnectionGone(e)) {
            report(detail(e));
            return CommitOutcome::ConnectionGone;
        }
        // Anything not caught by its own step ends the run like a failed one.
        run.fail(detail(e));
    }
    // Reached only when the sale was not committed. The messages go out in the order in which the
    // steps failed.
    for (const QString& falha : run.falhas)
        report(falha);
    return CommitOutcome::RolledBack;
}

// A name typed for customer 0 is used unless the sale is on rotating credit, and the stock name
// "CLIENTE PRE-VENDA" becomes "VENDA RÁPIDA". Otherwise the name already on the master is kept.
QString avulsoOf(const ClosedSale& s)
{
    if (!s.rotativo && s.cliente == 0 && !s.nomeCliente.trimmed().isEmpty())
        return s.nomeCliente == QLatin1String("CLIENTE PRE-VENDA") ? QStringLiteral("VENDA RÁPIDA") : s.nomeCliente;
    return s.mestre.clienteAvulso;
}

// The id is never reused while the program runs, so ending one subscription removes only its own
// listener. The caller must keep the returned Subscription for as long as it wants the calls.
base::Subscription subscribeSaleCommitted(std::function<void()> listener)
{
    static int next = 0;
    const int id = ++next;
    listeners()[id] = std::move(listener);
    return base::Subscription([id] { listeners().erase(id); });
}

void notifySaleCommitted()
{
    // Iterates over a copy, so a listener may subscribe or unsubscribe during the round. One
    // removed meanwhile is still called this time.
    const auto snapshot = listeners();
    for (const auto& [id, listener] : snapshot)
        if (listener)
            listener();
}

// Returns a reference so that callers can set the hook. It starts empty, which is why commitSale
// tests it before calling.
std::function<void()>& beforeCommitHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace sales
