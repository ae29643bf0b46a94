// The counter's maintenance of a concluded sale (one item given back, the
// whole sale undone) and its exchange of goods.
#include "sales/unt_vendar.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "sales/exchange.h"
#include "sales/sale_items.h"
#include "sales/sale_maintenance.h"
#include "sales/unt_formtroca.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using base::Currency;

namespace {

// Takes goods back from a concluded sale, undoes a concluded sale completely, and runs the
// exchange of goods built on the first of these. An exchange starts in
// EfeturartrocadeProduto1Click, which sets em_troca and goes through the item exclusion;
// excluirProdutoConcluido then adds the item's value to credito_troca and its text to lista_troca.
// Button20Click ends the giving back, copies the old sale's data and empties the screen for the
// new goods, and abrirAcertoTroca sets the credit against their total. Removals go to the database
// first and to the screen after they succeed. encerrarTroca drops the exchange state.
const QString kPerguntaPadrao = QStringLiteral("Deseja excluir esse Produto?");
const QString kServico = QStringLiteral("Os produtos deste pedido foram gerado em uma ORDEM DE SERVIÇOS. Para excluir "
                                        "deverá ir ao Formulário de ORDEM DE SERVIÇO!");

db::ClientDataSet& itensVenda()
{
    return *DM->CDS_VENDASR;
}
db::ClientDataSet& mestreVenda()
{
    return *DM->CDS_VENDASMESTRE;
}

db::Field* doMestre(const char* name)
{
    return mestreVenda().fieldByName(QString::fromLatin1(name));
}
db::Field* doItem(const char* name)
{
    return itensVenda().fieldByName(QString::fromLatin1(name));
}

// A NULL column reads as 0, so a caller cannot tell a missing id from a stored 0.
qint64 inteiro(const db::Field* f)
{
    return f->isNull() ? 0 : f->asInteger();
}
double numero(const db::Field* f)
{
    return f->isNull() ? 0.0 : f->asFloat();
}

// Reads whatever row the items dataset stands on, so the caller must have positioned it. The
// result is a copy and stays valid after the row is deleted or the cursor moves.
sales::maintenance::StockItem itemAtual()
{
    sales::maintenance::StockItem i;
    i.autocod = inteiro(doItem("AUTOCOD_VD"));
    i.produto = inteiro(doItem("CODPROD_VD"));
    i.nome = doItem("NOMEPROD_VD")->asString();
    i.qt = numero(doItem("QT_VD"));
    i.grade = inteiro(doItem("GRADE_VD"));
    i.usaCompos = doItem("USA_COMPOS")->asString();
    return i;
}

void avisoServico()
{
    ui::message(kServico, QStringLiteral("QUIRANOVA - EXCLUSÃO DE PEDIDO"), ui::Icon::Error);
}

// Either right is enough: the permission passed in, or the session's exclusion authorization.
bool podeExcluirConcluida(int permExcTrocar)
{
    return permExcTrocar == 1 || shell::session().aut_exclusao == 1;
}

} // namespace

// Must run before Ativa_panel_concluirtroca, which uses the panel without a null check. The form
// is the panel's parent and so owns it, along with the button inside.
void TForm_vendaR::montarTroca()
{
    Panel_concluirTroca = new QFrame(this);
    Panel_concluirTroca->setFrameShape(QFrame::Box);
    Panel_concluirTroca->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(Panel_concluirTroca);
    Button20 = new QPushButton(QStringLiteral("CONCLUIR TROCA"), Panel_concluirTroca);
    Button20->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000"));
    layout->addWidget(Button20);
    Panel_concluirTroca->adjustSize();
    Panel_concluirTroca->hide();
    // Exceptions are stopped inside the slot, because Qt does not support them passing through its
    // event loop.
    connect(Button20, &QPushButton::clicked, this, [this] {
        try {
            Button20Click();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    });
}

// While the panel is up, both exclusion actions are disabled. The exchange action is left alone
// and calls ExcluirProduto1Click directly, so further items can still be given back in the same
// exchange.
void TForm_vendaR::Ativa_panel_concluirtroca(bool shown)
{
    Panel_concluirTroca->move(326, 457);
    Panel_concluirTroca->setVisible(shown);
    if (shown)
        Panel_concluirTroca->raise();
    ExcluirProduto1->setEnabled(!shown);
    ExcluirtodaaVenda1->setEnabled(!shown);
}

// Forgets the exchange in memory and, by hiding the panel, enables the exclusion actions again.
// The copied data of the old sale (pedido_troca, cliente_troca and the others) keeps its values,
// and the database is not touched.
void TForm_vendaR::encerrarTroca()
{
    em_troca = 0;
    credito_troca = Currency();
    lista_troca.clear();
    id_troca = 0;
    Ativa_panel_concluirtroca(false);
}

// Just asks: a Yes gives true, another answer false, and the exchange state is left as it is for
// the caller to deal with.
bool TForm_vendaR::trocaPodeFechar()
{
    return ui::message(QStringLiteral("ATENÇÃO...\n\nEste pedido de Venda é uma Troca e não é aconselhado Fechar sem "
                                      "concluir. Mesmo assim, deseja Fechar e Cancelar?"),
                       shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        == ui::Answer::Yes;
}

// --- maintenance of a concluded sale ----------------------------------------

void TForm_vendaR::excluirProdutoConcluido()
{
    // The refusals come before the question, so the operator is not asked to confirm something
    // that would then be denied.
    if (!podeExcluirConcluida(perm_exc_trocar)) {
        warn(QStringLiteral("Você não tem permissão para excluir ou trocar produtos com venda já concluída!"),
             shell::identity::caption);
        return;
    }
    if (!itensVenda().isActive()) {
        warn(QStringLiteral("Não existe produto a excluir"), shell::identity::caption);
        return;
    }
    if (shell::session().tipo_venda == QLatin1String("Prod/Serv")) {
        avisoServico();
        return;
    }
    const bool sim = ui::confirm(pergunta_exclusao, shell::identity::caption);
    // The exchange puts its own wording here for a single question. The default goes back before
    // the answer is looked at, so a No restores it too.
    pergunta_exclusao = kPerguntaPadrao;
    if (!sim)
        return;
    // The last item is not removed by itself, which would leave a sale without items: the whole
    // sale is undone instead, after a second question of its own.
    if (itensVenda().recordCount() <= 1) {
        excluirVendaConcluida();
        return;
    }

    const bool troca = em_troca == 1;
    sales::maintenance::ItemRemoval removal;
    removal.venda = inteiro(doMestre("AUTOCOD_VEN"));
    removal.item = itemAtual();
    // Counted with the item still in the dataset, so it is at least 2 here.
    removal.itensNaTela = itensVenda().recordCount();
    // These values are read now because deleteRecord below takes the row away, and the credit is
    // worked out after the removal is stored.
    const double totalItem = numero(doItem("TOTAL_VD"));
    const double valorItem = numero(doItem("VLR_VD"));
    const double indDescVenda = numero(doMestre("IND_DESC_VEN"));

    // The sale's totals once the item is gone.
    const Currency sub = subtotal() - Currency::fromDouble(totalItem);
    const QString pct = ED_DESC->text().trimmed();
    // An empty field and exactly 0 both mean that no percentage was given.
    const bool comPercentual = !pct.isEmpty() && pct != QLatin1String("0");
    Currency desconto = Currency::fromDouble(base::parseAmount(C_DESCONTO->text()));
    Currency total = totalNaTela();
    // With a percentage the discount is worked out again on what remains: items of 200 less one of
    // 50 give a sub-total of 150, and 10 percent makes the discount 15 and the total 135. In an
    // exchange the total stays as the screen shows it, since the item's value goes into
    // credito_troca.
    if (comPercentual) {
        desconto = sales::discountFromPercent(sub, base::parseAmount(pct));
        if (!troca)
            total = sub - desconto;
    } else if (!troca) {
        total = sub;
    }
    removal.vlrDesconto = desconto.toDouble();
    removal.vlrTotal = total.toDouble();
    removal.indDesconto = comPercentual ? base::parseAmount(pct) : 0.0;

    // An empty list means success. On failure the method returns before the row, the totals or the
    // credit are changed, and the exchange in progress is ended.
    const QStringList falhas = sales::maintenance::removerItem(DM->CONEX, removal);
    if (!falhas.isEmpty()) {
        for (const QString& falha : falhas)
            shell::showError(falha);
        encerrarTroca();
        return;
    }
    if (troca) {
        // Both members accumulate over the exchange: items credited with 30 and then 20 leave a
        // credit of 50 and two entries in the text. The sale's discount rate goes into the credit,
        // so it is not simply the line total.
        lista_troca += sales::troca::linha(removal.item.produto, removal.item.nome, indDescVenda, valorItem);
        credito_troca += sales::troca::credito(totalItem, indDescVenda);
    }
    // Stored already: the row only leaves the screen.
    itensVenda().deleteRecord();
    mostrarSubtotal(sub);
    // setText emits textChanged just as typing does; the flag marks these changes as made by the
    // code, so it must be up before the first text and down after the last.
    updating_ = true;
    C_DESCONTO->setText(desconto.format());
    if (!comPercentual && !troca)
        ED_DESC->setText(QStringLiteral("0"));
    updating_ = false;
    mostrarTotal(total);
    ui::message(QStringLiteral("Produto excluso com sucesso!\n\nO produto teve seu saldo no estoque atualizado com "
                               "sucesso. Ajustes Financeiros Podem ser Feitos MANUALMENTE!"),
                shell::identity::caption, ui::Icon::Information);
    setCaption(titulo_tela);
}

void TForm_vendaR::excluirVendaConcluida()
{
    // Also reached from excluirProdutoConcluido for a last item. It repeats the permission and
    // service order checks itself and does not depend on the caller having made them.
    if (!ui::confirm(QStringLiteral("Deseja excluir esse PEDIDO DE VENDA COMPLETO?"), shell::identity::caption))
        return;
    if (!podeExcluirConcluida(perm_exc_trocar)) {
        warn(QStringLiteral("Seu nível de acesso ao sistema não permite Exclusão de Produtos em Vendas Já concluídas!"),
             shell::identity::caption);
        return;
    }
    if (shell::session().tipo_venda == QLatin1String("Prod/Serv")) {
        avisoServico();
        return;
    }
    // Everything the deletion needs is copied out of the datasets first, so the log entry further
    // down can still name the order after the screen is cleared.
    sales::maintenance::SaleDeletion venda;
    venda.venda = inteiro(doMestre("AUTOCOD_VEN"));
    venda.pedido = inteiro(doMestre("N_PED_VEN"));
    venda.cliente = inteiro(doMestre("CODCLI_VEN"));
    // Text that is empty or not a number becomes 0.
    venda.clienteRotativo = COD_CLI_DO_ROTATIVO->text().trimmed().toLongLong();
    venda.meioPagto = doMestre("MEIO_PAGTO_VEN")->asString();
    venda.vlrTotal = numero(doMestre("VLR_TOTAL_VEN"));
    venda.vlrEntrada = numero(doMestre("VLR_ENT_VEN"));
    venda.idCaixa = inteiro(doMestre("ID_CAIXA_VEN"));
    venda.data = doMestre("DATA_VEN")->asDate();
    venda.nomeCliente = doMestre("NOME_CLI")->asString();
    venda.operador = shell::session().cod_oper;
    if (itensVenda().isActive()) {
        // itemAtual reads the current row, so the loop has to move the cursor through the dataset.
        // The operator's row is put back afterwards, which matters when the deletion fails and the
        // sale stays on the screen.
        const int volta = itensVenda().recNo();
        for (itensVenda().first(); !itensVenda().eof(); itensVenda().next())
            venda.itens.push_back(itemAtual());
        if (volta > 0)
            itensVenda().setRecNo(volta);
    }

    const auto resultado = sales::maintenance::excluirVenda(DM->CONEX, venda, QDate::currentDate());
    if (!resultado.ok) {
        // Nothing changed: the sale stays on the screen.
        for (const QString& falha : resultado.falhas)
            shell::showError(falha);
        encerrarTroca();
        setCaption(titulo_tela);
        return;
    }
    // Logged after the deletion has succeeded, so a failed attempt leaves no entry here.
    if (shell::settings().activityLog())
        DM->GravarMonit(QStringLiteral("Excluiram o Pedido de Venda N: ") + QString::number(venda.pedido),
                        shell::session().cod_oper);
    Panel_ProdServ->hide();
    limparVenda();
    mestreVenda().close();
    encerrarTroca();
    ED_APOIOPAGARCOM->clear();
    ED_APOIOPAGARCOM->hide();
    COD_CLI_DO_ROTATIVO->clear();
    // Button20Click disables the payment choice during an exchange, so it is opened again for the
    // next sale.
    ComboBox1->setEnabled(true);
    shell::session().tipo_venda.clear();
    Panel_caixalivre->show();
    ui::message(QStringLiteral("Todo o pedido foi excluído com sucesso!"), shell::identity::caption,
                ui::Icon::Information);
}

// --- exchange of goods --------------------------------------------------------

void TForm_vendaR::EfeturartrocadeProduto1Click()
{
    if (shell::session().venda_concluida != 1) {
        warn(QStringLiteral("Esse produto ainda não teve sua venda CONFIRMADA/CONCLUÍDA. Só se pode Trocar produtos já "
                            "vendidos e Concluídos/Pagos!"),
             shell::identity::caption);
        return;
    }
    // At least two items are needed: giving back the single item of a sale would make
    // excluirProdutoConcluido undo the whole sale, with nothing left to exchange against.
    if (!itensVenda().isActive() || itensVenda().recordCount() <= 1) {
        warn(QStringLiteral("A Troca de Produto só deve ser feito em casos de Pedidos de Vendas que possua mais que 1 "
                            "produto vendido. Caso tenha apenas 1, o correto é excluir o Pedido por completo, onde "
                            "assim, o sistema cancelará todas as ações do Financeiro gerado nesta compra!"),
             shell::identity::caption);
        return;
    }
    if (perm_exc_trocar != 1 && shell::session().aut_acesso != 1) {
        warn(QStringLiteral("Seu nível de acesso ao sistema não permite Exclusão de Produtos em Vendas Já concluídas!"),
             shell::identity::caption);
        return;
    }
    if (doMestre("TIPO_VEN")->asString() == QLatin1String("Prod/Serv")) {
        warn(QStringLiteral("Esses produtos são de uma venda de uma ORDEM DE SERVIÇOS... Troca ou Exclusão deverá ser "
                            "feita no formulário de Ordem de Serviço"),
             shell::identity::caption);
        return;
    }
    // Must be set before the exclusion runs, because excluirProdutoConcluido reads it to decide
    // whether to credit the item and keep the total.
    em_troca = 1;
    if (shell::settings().activityLog())
        DM->GravarMonit(QStringLiteral("INICIARAM A TROCA DO PRODUTO: ") + doItem("CODPROD_VD")->asString()
                            + QStringLiteral("  ") + doItem("NOMEPROD_VD")->asString()
                            + QStringLiteral(" DO PEDIDO Nº ") + doMestre("N_PED_VEN")->asString(),
                        shell::session().cod_oper);
    pergunta_exclusao = QStringLiteral("Deseja Confirmar realmente a Exclusão do Produto para Troca?");
    // The item is removed from the stored sale at this point, not when the exchange is concluded
    // later.
    ExcluirProduto1Click();
    // A failed removal goes through encerrarTroca, which sets em_troca back to 0, so the panel is
    // not offered then.
    if (em_troca == 1)
        Ativa_panel_concluirtroca(true);
}

void TForm_vendaR::Button20Click()
{
    if (!ui::confirm(
            QStringLiteral("Somente execute essa ação, após já ter escolhido todos os produtos a Serem Trocados. "
                           "Deseja realmente concluir todo o processo?"),
            shell::identity::caption))
        return;
    em_troca = 1;
    Panel_caixalivre->show();
    limparEntrada();
    // The goods typed from here on are not a concluded sale. EfeturartrocadeProduto1Click refuses
    // to start until this is 1 again.
    shell::session().venda_concluida = 0;
    shell::session().tipo_venda.clear();

    // The old sale's data is kept in members of the form, because the settlement happens later, in
    // another method, once the new goods are in.
    cliente_troca = doMestre("CODCLI_VEN")->asString();
    vendedor_troca = doMestre("CODVENDOR_VEN")->asString();
    pedido_troca = doMestre("N_PED_VEN")->asString();
    meio_pagto_troca = doMestre("MEIO_PAGTO_VEN")->asString();
    forma_pagto_troca = doMestre("FORM_PG_VEN")->asString();
    nome_cliente_troca = doMestre("NOME_CLI")->asString();
    const QDate dataCompra = doMestre("DATA_VEN")->asDate();
    const qint64 cliente = inteiro(doMestre("CODCLI_VEN"));
    const QString vendedor = vendedor_troca.trimmed();
    // The seller check is advisory: an unknown code or a failed query shows a message and the
    // exchange continues. An empty code or 0 skips it.
    if (!pedido_troca.isEmpty() && !vendedor.isEmpty() && vendedor != QLatin1String("0")) {
        try {
            db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT AUTCOD_VDD FROM FUNCIONARIO WHERE AUTCOD_VDD = :CODIGO"));
            q.setInt(QStringLiteral("CODIGO"), vendedor.toLongLong());
            q.open();
            if (q.eof())
                warn(QStringLiteral("Não existe vendedor com esse código"), shell::identity::caption);
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    }
    ED_APOIOPAGARCOM->setText(QStringLiteral("TROCA"));
    setCaption(titulo_tela + QStringLiteral(" -  T R O C A R "));

    try {
        sales::resetSaleItems(itensVenda());
        itensVenda().open();
    } catch (const std::exception&) {
        // The new goods open the items again.
    }
    // The total starts from zero for the new goods, while credito_troca keeps the value of the old
    // ones; abrirAcertoTroca hands both to the settlement.
    mostrarSubtotal(Currency());
    mostrarTotal(Currency());
    ComboBox1->setCurrentIndex(-1);
    // Locked until abrirAcertoTroca opens it again with the payment chosen in the settlement.
    ComboBox1->setEnabled(false);
    // Hides the button without ending the exchange: em_troca, the credit and the list stay, and
    // the exclusion actions work again for the new goods.
    Ativa_panel_concluirtroca(false);

    sales::troca::Registro registro;
    registro.pedido = pedido_troca.toLongLong();
    registro.dataCompra = dataCompra;
    registro.dataTroca = QDate::currentDate();
    registro.operador = shell::session().cod_oper;
    registro.prodTrocado = lista_troca;
    registro.cliente = cliente;
    try {
        id_troca = sales::troca::inserir(DM->CONEX, registro);
    } catch (const std::exception&) {
        // The exchange goes on without its record.
        id_troca = 0;
    }
    ui::message(QStringLiteral("Tudo CERTO!\n\n Pode informar o(s) Novo(s) Produto(s) para usar neste Pedido de Troca"),
                shell::identity::caption, ui::Icon::Information);
    E_CODPROD->setFocus();
}

void TForm_vendaR::abrirAcertoTroca()
{
    // Holds for the time of the settlement window; both the error path and the normal path clear
    // it again.
    shell::session().tipo_venda = QStringLiteral("Produtos");
    shell::session().venda_pdv.clear();
    // Declared outside the try because the window is destroyed at the end of that block, and its
    // answers are still needed after it.
    TForm_troca::Acerto acerto = TForm_troca::Acerto::Nenhum;
    int forma = -1;
    try {
        TForm_troca troca(this);
        // Gives the window the credit and the new goods' total before it opens: a credit of 50
        // against goods of 80 differs by 30.
        troca.mostrarAcerto(credito_troca, totalNaTela());
        Btn_confirmar->setEnabled(true);
        ui::showModal(&troca);
        acerto = troca.acerto;
        forma = troca.forma_escolhida;
    } catch (const std::exception& e) {
        shell::showError(e);
        shell::session().tipo_venda.clear();
        return;
    }
    // Left unsettled: the new goods typed next are checked against the stock again.
    shell::session().tipo_venda.clear();
    if (acerto != TForm_troca::Acerto::PagarDiferenca)
        return;
    // The difference is paid through the closing, with the chosen payment.
    ComboBox1->setEnabled(true);
    // The choice is used as an index into this list; the initial -1 would select nothing. It has
    // to be set before the closing is opened.
    ComboBox1->setCurrentIndex(forma);
    Fechar_venda();
}
