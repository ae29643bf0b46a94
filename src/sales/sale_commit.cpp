#include "sales/sale_commit.h"

#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/base/subscription.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/closing_caller.h"
#include "sales/closing_math.h"
#include "sales/exchange.h"
#include "sales/receipt_print.h"
#include "sales/sale_commit_sql.h"
#include "sales/unt_fechavenda.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QTime>

#include <map>
#include <optional>
#include <vector>

namespace sales {

namespace {

using closing::fromFixed;
using closing::round2;
using closing::toFixed;

std::map<int, std::function<void()>>& listeners()
{
    static std::map<int, std::function<void()>> all;
    return all;
}

bool same(const QString& a, const char* b)
{
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// One sale item as the selling screen left it.
struct Item {
    qint64 autocod = 0;
    qint64 produto = 0;
    QString nome;
    QString und;
    double qt = 0;
    double valor = 0;
    double total = 0;
    double comissaoAv = 0;
    double comissaoAp = 0;
    std::optional<qint64> grade;
    QString descrGrade;
    QString usaCompos;
    QString codBarra;
    std::optional<double> comissao; // empty when the salesperson is "0"
    double desconto = 0;
};

std::vector<Item> readItems(db::ClientDataSet& list)
{
    std::vector<Item> items;
    if (!list.isActive())
        return items;
    auto f = [&list](const char* name) { return list.fieldByName(QString::fromLatin1(name)); };
    for (list.first(); !list.eof(); list.next()) {
        Item i;
        i.autocod = f("AUTOCOD_VD")->isNull() ? 0 : f("AUTOCOD_VD")->asInteger();
        i.produto = f("CODPROD_VD")->asInteger();
        i.nome = f("NOMEPROD_VD")->asString();
        i.und = f("UND_PROD")->asString();
        i.qt = f("QT_VD")->asFloat();
        i.valor = f("VLR_VD")->asFloat();
        i.total = f("TOTAL_VD")->asFloat();
        i.comissaoAv = f("COMISSAO_AV_PROD")->asFloat();
        i.comissaoAp = f("COMISSAO_AP_PROD")->asFloat();
        if (!f("GRADE_VD")->isNull() && f("GRADE_VD")->asInteger() != 0)
            i.grade = f("GRADE_VD")->asInteger();
        i.descrGrade = f("DESCR_GRADE")->asString();
        i.usaCompos = f("USA_COMPOS")->asString();
        i.codBarra = f("CODBARRA_VD")->asString();
        items.push_back(i);
    }
    return items;
}

QString detail(const std::exception& e)
{
    return db::describeError(e);
}

// The connection went away under the sale: its later steps cannot reach the
// database, and one message says what happened.
struct ConnectionGone {
    QString text;
};

// Collects the run's failures, shown once the transaction is undone: the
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
        if (db::isConnectionGone(e))
            throw ConnectionGone{detail(e)};
        fail(text);
    }
};

// A counter sale that completes an exchange of goods.
bool trocaNoBalcao(const TForm_fechaVenda& f)
{
    return f.em_troca && shell::session().venda_pdv.isEmpty();
}

// The goods of the sale become the exchange's goods taken. Optional: a
// failure leaves the exchange's row without them and the sale goes on.
void gravarProdutosInclusos(const std::vector<Item>& items, double percent)
{
    QString lista;
    for (const Item& i : items)
        lista += troca::linha(i.produto, i.nome, percent, i.valor);
    const qint64 id = currentHandOver().id_troca;
    if (id == 0)
        return;
    try {
        troca::gravarProdIncluso(DM->CONEX, id, lista);
    } catch (const std::exception&) {
    }
}

void clearClosing(TForm_fechaVenda& f)
{
    // LimparVendas2
    f.COD_VENDEDOR->clear();
    f.ED_CLIENTE->clear();
    f.CODCLI_GERAL->clear();
    f.ed_pedido->clear();
    f.DATA_VENDA->clear();
    f.cliente_sem_limite = 0;
    DM->acao.clear();
    shell::session().clearAuthorization();
    if (f.Panel_crediario->isVisibleTo(&f))
        f.Limpar_cred();
    f.vlr_entrada = f.vlr_cheque = f.vlr_cartao = f.vlr_crediario = 0;
    f.vlr_caixa = 0;
    f.total_cheques = 0;
    f.qtd_cheques = 0;
    f.partes_cartao = {};
    shell::session().tipo_venda.clear();
    shell::session().venda_pdv.clear();
}

receipt::ReceiptData receiptOf(const TForm_fechaVenda& f, const std::vector<Item>& items, qint64 pedido, qint64 cliente,
                               const QDate& data, bool rotativo, const QString& meio, const QString& avulsoGravado,
                               const QString& endEntrega, const std::optional<ServiceOrderSale>& ordem)
{
    const auto& session = shell::session();
    receipt::ReceiptData r = receipt::withShopHeader();
    r.tipoVenda = session.tipo_venda;
    r.pdv = !session.venda_pdv.isEmpty();
    r.emTroca = f.em_troca;
    r.data = rotativo ? QDate::currentDate() : data;
    r.pedido = pedido;
    r.vendedor = f.COD_VENDEDOR->text().trimmed().toLongLong();
    r.nomeVendedor = f.LBL_NOMEVENDEDOR->text();
    r.operador = session.cod_oper;
    r.nomeOperador = session.nome_oper;
    r.cliente = cliente;
    const QString nome = f.ED_CLIENTE->text();
    if (cliente != 0)
        r.nomeCli = nome;
    r.clienteAvulso = avulsoGravado;
    if (!rotativo && cliente == 0 && !nome.trimmed().isEmpty())
        r.clienteAvulso = nome == QLatin1String("CLIENTE PRE-VENDA") ? QStringLiteral("VENDA RÁPIDA") : nome;
    r.nomeDigitado = nome;
    r.formaPagto = f.forma_pagto;
    r.formPg = rotativo ? QStringLiteral("A PRAZO") : f.form_pg;
    r.meioPagto = meio;
    if (r.tipoVenda == QLatin1String("Produtos")) {
        for (const Item& i : items)
            r.itens.push_back({i.produto, i.nome, i.qt, i.und, i.valor, i.total});
    } else if (ordem) {
        r.ordem = ordem->numero;
        r.ordemEmTroca = ordem->emTroca;
        r.servicosOrdem = ordem->totalServicos;
        r.subServicos = ordem->subServicos;
        for (const ServiceOrderProduct& p : ordem->produtos)
            r.itens.push_back({p.produto, p.nome, p.qt, p.und, p.valor, p.total});
    }
    r.totalServicos = f.total_servicos;
    r.subTotal = f.sub_total;
    r.desconto = f.vlr_desconto;
    r.total = fromFixed(f.total_venda);
    r.entradaVenda = f.vlr_entrada;
    r.vlrEntrada = f.vlr_entrada;
    r.vlrCrediario = f.vlr_crediario;
    r.vlrCartao = f.vlr_cartao;
    r.vlrCheque = f.vlr_cheque;
    r.imprimirEntrega = shell::settings().impri_end == 1;
    r.endEntrega = endEntrega;
    r.entregaEnd = session.entrega_end;
    r.entregaBairro = session.entrega_bairro;
    r.entregaCidade = session.entrega_cidade;
    r.entregaContato = session.entrega_contato;
    r.mensagem = shell::SystemSettings::readString(data::cfg::MENSAGEM);
    return r;
}

// What the service-order update needs of the run.
struct OrderCommit {
    TForm_fechaVenda& f;
    const std::optional<ServiceOrderSale>& ordem;
    bool prodServ;
    bool rotativo;
    QDate dataVenda;
    qint64 pedido;
    qint64 cliente;
    QString vendedor;
    QString meio;
    qint64 idCaixa;
    QString avulso;
    QString vendedorMestre;
    QString endEntrega;
    bool mestreAberto;
};

// A service order already wrote its master and product rows: the sale
// completes them.
void concluirOrdem(Run& run, const OrderCommit& o)
{
    const TForm_fechaVenda& f = o.f;
    const bool aPrazo = f.form_pg == QLatin1String("A PRAZO");
    const QString vendedor = o.vendedor.isEmpty() ? QStringLiteral("0") : o.vendedor;
    const bool semVendedor = vendedor == QLatin1String("0");
    const double percent = o.ordem ? o.ordem->descontoProdutos : 0;
    const double taxaVendedor = aPrazo ? f.comissao_ap_vendedor : f.comissao_av_vendedor;

    struct Row {
        qint64 autocod;
        double desconto;
        double comissao;
    };
    std::vector<Row> rows;
    double totalComissao = 0;
    if (o.prodServ && o.ordem) {
        for (const ServiceOrderProduct& p : o.ordem->produtos) {
            Row row{p.autocod, round2(p.total * percent / 100), 0};
            if (!semVendedor) {
                const double liquido = p.total - p.total * percent / 100;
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
        db::SqlQuery q(DM->CONEX, commit_sql::updateOrderMaster());
        q.setInt(QStringLiteral("N_PED_VEN"), o.pedido);
        q.setDate(QStringLiteral("DATA_VEN"), o.rotativo ? QDate::currentDate() : o.dataVenda);
        q.setInt(QStringLiteral("CODVENDOR_VEN"), o.rotativo ? o.vendedorMestre.toLongLong() : o.vendedor.toLongLong());
        q.setString(QStringLiteral("TIPO_VEN"), shell::session().tipo_venda);
        q.setInt(QStringLiteral("CODCLI_VEN"), o.cliente);
        q.setString(QStringLiteral("FORM_PG_VEN"), o.rotativo ? QStringLiteral("A PRAZO") : f.form_pg);
        q.setString(QStringLiteral("MEIO_PAGTO_VEN"), o.meio);
        q.setString(QStringLiteral("N_PAR_VEN"), o.rotativo ? QStringLiteral("1") : f.n_parcelas);
        q.setDouble(QStringLiteral("VLR_ENT_VEN"), f.vlr_entrada);
        q.setInt(QStringLiteral("ID_CAIXA_VEN"), o.idCaixa);
        q.setDouble(QStringLiteral("IND_DESC_VEN"), o.rotativo ? 0.0 : f.ind_desconto);
        q.setDouble(QStringLiteral("VLR_DES_VEN"), o.rotativo ? 0.0 : f.vlr_desconto);
        q.setDouble(QStringLiteral("VLR_TOTAL_VEN"), fromFixed(f.total_venda));
        q.setDouble(QStringLiteral("T_COMISSAO_VEN"), round2(totalComissao));
        q.setDouble(QStringLiteral("TOTAL_SERV"), f.total_servicos);
        q.setInt(QStringLiteral("COD_OPER_VEN"), shell::session().cod_oper);
        // The order's own delivery text stays when the data module holds no master.
        if (o.mestreAberto)
            q.setString(QStringLiteral("END_ENTREGA_VEN"), o.endEntrega);
        else
            q.setNull(QStringLiteral("END_ENTREGA_VEN"));
        q.setString(QStringLiteral("OBS_VEN"),
                    o.ordem && o.ordem->emTroca ? QStringLiteral("SALDO DE TROCA DO PED.:") + QString::number(o.pedido)
                                                : QString());
        q.setString(QStringLiteral("CLIENTE_AVULSO_VEN"), o.avulso);
        q.setInt(QStringLiteral("AUTOCOD_VEN"), f.cod_venda);
        q.execute();
        // No row of the order: the payment rows would belong to no sale.
        if (q.rowsAffected() == 0)
            run.fail(falhaMestre + QStringLiteral("a ordem de serviço não está gravada."));
    } catch (const std::exception& e) {
        run.fail(falhaMestre + detail(e), e);
    }

    const QTime agora = QTime::currentTime();
    for (const Row& row : rows) {
        try {
            db::SqlQuery q(DM->CONEX, commit_sql::completeOrderItem());
            q.setDate(QStringLiteral("DATA_VD"), o.dataVenda);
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

} // namespace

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
    QString sufixo;
    if (!avulso)
        sufixo = QStringLiteral(" - Cliente: ") + nome;
    else if (!nomeCliente.isEmpty() || !(same(especie, "Dinheiro") || same(especie, "Cartão")))
        sufixo = QLatin1Char(' ') + nome;
    else
        sufixo = QStringLiteral(" - Venda Rápida");
    return (frase + numero + sufixo).left(75);
}

base::Subscription subscribeSaleCommitted(std::function<void()> listener)
{
    static int next = 0;
    const int id = ++next;
    listeners()[id] = std::move(listener);
    return base::Subscription([id] { listeners().erase(id); });
}

void registerSaleCommit()
{
    TForm_fechaVenda::concluirVenda() = [](TForm_fechaVenda& f) { concluirVenda(f); };
    registerSaleReprint();
}

std::function<void()>& beforeCommitHook()
{
    static std::function<void()> hook;
    return hook;
}

bool concluirVenda(TForm_fechaVenda& f)
{
    auto& session = shell::session();
    std::optional<ui::WaitCursor> cursor;
    cursor.emplace();
    const QString vendedor = f.COD_VENDEDOR->text().trimmed();
    if (shell::settings().vd == 1 && (vendedor.isEmpty() || vendedor == QLatin1String("0"))) {
        cursor.reset();
        ui::message(QStringLiteral("ATENÇÃO... O Sistema foi configurado para somente permitir vendas informando o "
                                   "Vendedor."),
                    shell::identity::caption, ui::Icon::Warning);
        return false;
    }

    const QString tipo = session.tipo_venda;
    const bool produtos = tipo == QLatin1String("Produtos");
    const bool prodServ = tipo == QLatin1String("Prod/Serv");
    const bool ordemServico = prodServ || tipo == QStringLiteral("Serviços");
    // The selling screen that opened the closing: a service order's data and
    // the screens' clean-up come with it.
    const ClosingHandOver chamador = currentHandOver();
    const QDate dataVenda = f.dataVenda().isValid() ? f.dataVenda() : QDate::currentDate();
    const QString pedidoText = f.ed_pedido->text().trimmed();
    const qint64 pedido = pedidoText.isEmpty() ? f.cod_venda : pedidoText.toLongLong();
    const qint64 cliente = f.CODCLI_GERAL->text().trimmed().toLongLong();
    const QString nomeCliente = f.ED_CLIENTE->text();
    const bool rotativo = f.Panel_Rotativo->isVisibleTo(&f);
    const bool aPrazo = f.form_pg == QLatin1String("A PRAZO");
    const double percent = f.ind_desconto;
    QString meio = f.forma_pagto;
    if (!rotativo && f.Panel_multipag->isVisibleTo(&f) && f.partes_cartao[0].valor > 0 && f.partes_cartao[1].valor > 0
        && f.tem_cheque == 0)
        meio = QStringLiteral("Cartão");

    Run run;
    QString connectionGone;
    receipt::ReceiptData recibo;
    qint64 idCaixa = 0;
    bool committed = false;
    try {
        if (f.vlr_caixa > 0) {
            // Drawn outside the sale's transaction: a rolled-back sale does not give it back.
            db::SqlQuery key(DM->CONEX, commit_sql::newCashKey());
            key.execute();
            idCaixa = key.field(QStringLiteral("ID")).asInt64();
        }

        db::Transaction tx(DM->CONEX);

        // Receivables or the rotating account, and the customer's credit.
        if (const QString parcelas = f.gravarParcelas(); !parcelas.isEmpty())
            run.fail(parcelas);

        db::ClientDataSet& mestre = *DM->CDS_VENDASMESTRE;
        auto m = [&mestre](const char* name) -> QString {
            return mestre.isActive() ? mestre.fieldByName(QString::fromLatin1(name))->asString() : QString();
        };
        std::vector<Item> items = produtos ? readItems(*DM->CDS_VENDASR) : std::vector<Item>{};

        if (produtos) {
            // Prepared once for the whole sale (prepared on first use: a
            // failure still belongs to its step).
            db::SqlQuery estoque(DM->CONEX, commit_sql::lowerStock());
            db::SqlQuery grade(DM->CONEX, commit_sql::lowerGrade());
            db::SqlQuery componentes(DM->CONEX, commit_sql::components());
            for (Item& i : items) {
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
                if (!i.usaCompos.trimmed().isEmpty()) {
                    const QString falhaComp =
                        QStringLiteral("Falha na Atualização do Saldo do Estoque nos Produtos que "
                                       "Compôem esse( ")
                        + i.nome + QStringLiteral(" ).") + QStringLiteral(" Processo cancelado!");
                    std::vector<std::pair<qint64, double>> comps;
                    try {
                        db::SqlQuery& c = componentes;
                        c.setInt(QStringLiteral("CODIGOPRODUTO"), i.produto);
                        for (c.open(); !c.eof(); c.next())
                            comps.emplace_back(c.field(QStringLiteral("COD_PROD_INC")).asInt64(),
                                               c.field(QStringLiteral("QT_COMP")).asDouble());
                        c.close();
                    } catch (const std::exception& e) {
                        run.fail(falhaComp, e);
                    }
                    for (const auto& [codigo, qtComp] : comps) {
                        try {
                            estoque.setDouble(QStringLiteral("QT"), i.qt * qtComp);
                            estoque.setInt(QStringLiteral("COD"), codigo);
                            estoque.execute();
                        } catch (const std::exception& e) {
                            run.fail(falhaComp, e);
                        }
                    }
                }
            }
            if (trocaNoBalcao(f))
                gravarProdutosInclusos(items, percent);
        }

        // Cheques and card slips.
        if (const QString documentos = f.gravarChequesCartoes(); !documentos.isEmpty())
            run.fail(documentos);

        // Cash-book row. Its failure cancels the sale too: the master would
        // point to a cash entry that does not exist.
        if (idCaixa > 0) {
            try {
                db::SqlQuery q(DM->CONEX, commit_sql::insertCash());
                q.setInt(QStringLiteral("SEQ"), idCaixa);
                q.setDate(QStringLiteral("DT_CAIXA"), dataVenda);
                q.setDate(QStringLiteral("DT_MOV"), dataVenda);
                q.setInt(QStringLiteral("COD_CLI"), cliente);
                q.setString(QStringLiteral("DESCRICAO"), cashHistory(tipo, f.especie, cliente, nomeCliente, pedido));
                q.setString(QStringLiteral("DOC_ORIG"), QString());
                q.setDouble(QStringLiteral("VALOR"), f.vlr_caixa);
                q.setDouble(QStringLiteral("TOTAL_PG"), f.vlr_caixa);
                q.setString(QStringLiteral("ESPECIE"),
                            f.especie == QLatin1String("Din") ? QStringLiteral("Dinheiro") : f.especie);
                q.setInt(QStringLiteral("CATEGORIA"), 17);
                q.setString(QStringLiteral("TIPO"), QStringLiteral("C"));
                q.setInt(QStringLiteral("COD_OPER"), session.cod_oper);
                q.execute();
            } catch (const std::exception& e) {
                run.fail(QStringLiteral("Falha, no momento de Inserir no caixa, DETALHE:") + detail(e), e);
            }
        }

        QString avulso = m("CLIENTE_AVULSO_VEN");
        if (!rotativo && cliente == 0 && !nomeCliente.trimmed().isEmpty())
            avulso = nomeCliente == QLatin1String("CLIENTE PRE-VENDA") ? QStringLiteral("VENDA RÁPIDA") : nomeCliente;

        if (produtos) {
            // Commissions first: the master carries their sum.
            double totalComissao = 0;
            const double taxaVendedor = aPrazo ? f.comissao_ap_vendedor : f.comissao_av_vendedor;
            const bool semVendedor = vendedor.isEmpty() || vendedor == QLatin1String("0");
            for (Item& i : items) {
                i.desconto = round2(i.total * percent / 100);
                if (semVendedor)
                    continue;
                const double liquido = i.total - i.total * percent / 100;
                const double r = aPrazo ? i.comissaoAp : i.comissaoAv;
                i.comissao = round2(liquido * (r > 0 ? r : taxaVendedor) / 100);
                totalComissao += *i.comissao;
            }

            // An exchange's balance sale names the exchanged order instead.
            const QString avulsoMestre =
                trocaNoBalcao(f) ? QStringLiteral("SALDO DE TROCA DO PED.:") + QString::number(pedido) : avulso;

            try {
                db::SqlQuery q(DM->CONEX, commit_sql::insertMaster());
                q.setInt(QStringLiteral("AUTOCOD_VEN"), f.cod_venda);
                q.setInt(QStringLiteral("N_PED_VEN"), pedido);
                if (m("N_NF_VEN").isEmpty())
                    q.setNull(QStringLiteral("N_NF_VEN"));
                else
                    q.setInt(QStringLiteral("N_NF_VEN"), m("N_NF_VEN").toLongLong());
                q.setDate(QStringLiteral("DATA_VEN"), rotativo ? QDate::currentDate() : dataVenda);
                q.setInt(QStringLiteral("CODVENDOR_VEN"),
                         rotativo ? m("CODVENDOR_VEN").toLongLong() : vendedor.toLongLong());
                q.setString(QStringLiteral("TIPO_VEN"), QStringLiteral("Produtos"));
                q.setInt(QStringLiteral("CODCLI_VEN"), cliente);
                q.setString(QStringLiteral("FORM_PG_VEN"), rotativo ? QStringLiteral("A PRAZO") : f.form_pg);
                q.setString(QStringLiteral("MEIO_PAGTO_VEN"), meio);
                q.setString(QStringLiteral("N_PAR_VEN"), rotativo ? QStringLiteral("1") : f.n_parcelas);
                q.setDouble(QStringLiteral("VLR_ENT_VEN"), f.vlr_entrada);
                q.setInt(QStringLiteral("ID_CAIXA_VEN"), idCaixa);
                q.setDouble(QStringLiteral("IND_DESC_VEN"), rotativo ? 0.0 : f.ind_desconto);
                q.setDouble(QStringLiteral("VLR_DES_VEN"), rotativo ? 0.0 : f.vlr_desconto);
                q.setDouble(QStringLiteral("VLR_TOTAL_VEN"), fromFixed(f.total_venda));
                q.setDouble(QStringLiteral("T_COMISSAO_VEN"), round2(totalComissao));
                q.setDouble(QStringLiteral("TOTAL_SERV"), 0);
                q.setInt(QStringLiteral("COD_OPER_VEN"), session.cod_oper);
                q.setString(QStringLiteral("CLIENTE_AVULSO_VEN"), avulsoMestre);
                q.setString(QStringLiteral("END_ENTREGA_VEN"), m("END_ENTREGA_VEN"));
                q.setString(QStringLiteral("OBS_VEN"), f.obs_venda);
                q.setString(QStringLiteral("MODO_VEN"), m("MODO_VEN"));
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
                QStringList kept;
                db::SqlQuery drop(DM->CONEX);
                std::vector<qint64> keys;
                for (const Item& i : items)
                    if (i.autocod != 0) {
                        kept << QStringLiteral(":K%1").arg(keys.size());
                        keys.push_back(i.autocod);
                    }
                drop.setSql(commit_sql::dropItemsNotKept(kept.join(QLatin1Char(','))));
                drop.setInt(QStringLiteral("VENDA"), f.cod_venda);
                for (std::size_t k = 0; k < keys.size(); ++k)
                    drop.setInt(QStringLiteral("K%1").arg(k), keys[k]);
                drop.execute();
            } catch (const std::exception& e) {
                run.fail(QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:")
                             + detail(e),
                         e);
            }

            const QTime agora = QTime::currentTime();
            db::SqlQuery ins(DM->CONEX, commit_sql::insertItem());
            db::SqlQuery novaChave(DM->CONEX, commit_sql::newItemKey());
            for (const Item& i : items) {
                qint64 key = i.autocod;
                if (key == 0) {
                    try {
                        novaChave.execute();
                        key = novaChave.field(QStringLiteral("ID")).asInt64();
                    } catch (const std::exception& e) {
                        run.fail(QStringLiteral("Falha criação o código para o campo autocod_vd de vendas detalhe. "
                                                "Processo cancelado. DETALHE:")
                                     + detail(e),
                                 e);
                        continue;
                    }
                }
                try {
                    ins.setInt(QStringLiteral("AUTOCOD_VD"), key);
                    ins.setInt(QStringLiteral("COD_VD"), f.cod_venda);
                    ins.setInt(QStringLiteral("CODPROD_VD"), i.produto);
                    ins.setDouble(QStringLiteral("QT_VD"), i.qt);
                    ins.setDouble(QStringLiteral("VLR_VD"), i.valor);
                    ins.setDouble(QStringLiteral("TOTAL_VD"), i.total);
                    ins.setString(QStringLiteral("AT_ESTOQ"), QStringLiteral("S"));
                    ins.setNull(QStringLiteral("N_ORDS"));
                    ins.setDate(QStringLiteral("DATA_VD"), rotativo ? QDate::currentDate() : dataVenda);
                    ins.setTime(QStringLiteral("HORA_VD"), agora);
                    ins.setDouble(QStringLiteral("DESC_VD"), i.desconto);
                    // The master's salesperson: rotating credit keeps the one the screen left.
                    ins.setInt(QStringLiteral("CODVENDEDOR_VD"),
                               rotativo ? m("CODVENDOR_VEN").toLongLong() : vendedor.toLongLong());
                    if (i.comissao)
                        ins.setDouble(QStringLiteral("COMISSAO_VD"), *i.comissao);
                    else
                        ins.setNull(QStringLiteral("COMISSAO_VD"));
                    if (i.grade)
                        ins.setInt(QStringLiteral("GRADE_VD"), *i.grade);
                    else
                        ins.setNull(QStringLiteral("GRADE_VD"));
                    ins.setString(QStringLiteral("DESCR_GRADE"), i.descrGrade);
                    ins.setString(QStringLiteral("USA_COMPOS"), i.usaCompos);
                    ins.setString(QStringLiteral("CODBARRA_VD"), i.codBarra);
                    ins.execute();
                } catch (const std::exception& e) {
                    run.fail(QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. "
                                            "DETALHE:")
                                 + detail(e),
                             e);
                    break;
                }
            }
        }

        if (ordemServico)
            concluirOrdem(run,
                          OrderCommit{f, chamador.ordem, prodServ, rotativo, dataVenda, pedido, cliente, vendedor, meio,
                                      idCaixa, avulso, m("CODVENDOR_VEN"), m("END_ENTREGA_VEN"), mestre.isActive()});

        if (!run.falha && beforeCommitHook())
            beforeCommitHook()();
        if (!run.falha) {
            tx.commit();
            committed = true;
            if (f.CHK_IMPRIMIR->isChecked())
                recibo = receiptOf(f, items, pedido, cliente, dataVenda, rotativo, meio, m("CLIENTE_AVULSO_VEN"),
                                   m("END_ENTREGA_VEN"), chamador.ordem);
        } else {
            tx.rollback();
        }
    } catch (const ConnectionGone& gone) {
        connectionGone = gone.text;
    } catch (const std::exception& e) {
        // Anything not caught by its own step ends the run like a failed one.
        if (db::isConnectionGone(e))
            connectionGone = detail(e);
        else
            run.fail(detail(e));
    }

    cursor.reset();
    if (!committed) {
        if (!connectionGone.isEmpty()) {
            shell::showError(connectionGone);
            return false;
        }
        for (const QString& falha : run.falhas)
            shell::showError(falha);
        shell::showError(QStringLiteral("Todo processo foi cancelado!"));
        return false;
    }

    f.close();
    // After the commit: a print failure never costs the sale.
    if (f.CHK_IMPRIMIR->isChecked())
        receipt::printReceipt(recibo, std::max(1, shell::settings().impri_vias));
    ui::message(QStringLiteral("     Venda Concluída com sucesso!     "), shell::identity::caption,
                ui::Icon::Information);
    // The selling screens clear themselves first (they read the data module's sale).
    if (!produtos) {
        if (chamador.limparOrdem)
            chamador.limparOrdem();
    } else if (!session.venda_pdv.isEmpty()) {
        if (chamador.limparPdv)
            chamador.limparPdv();
    }
    const auto snapshot = listeners();
    for (const auto& [id, listener] : snapshot)
        if (listener)
            listener();
    clearClosing(f);
    DM->CDS_VENDASR->close();
    DM->CDS_VENDASMESTRE->close();
    return true;
}

} // namespace sales
