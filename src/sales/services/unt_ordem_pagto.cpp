// Payment of the order through the sale closing, its conclusion, the
// receipts and the printed order documents.

#include "sales/services/unt_ordem.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "sales/closing_math.h"
#include "sales/exchange.h"
#include "sales/receipt_print.h"
#include "sales/sale_reprint.h"
#include "sales/services/order_receipt.h"
#include "sales/services/order_store.h"
#include "sales/services/unt_rel_aberturaord.h"
#include "sales/services/unt_rel_servicos.h"
#include "sales/services/warranty_texts.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_vendar.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using base::Currency;
using namespace sales::services;

namespace {

// Reads a field of the loaded sale as text, and gives an empty string when the sale dataset is
// closed or has no row, so handOver can fill the exchange fields without testing for a sale
// itself.
QString meioDaVenda(const char* field)
{
    auto& mestre = *DM->CDS_VENDASMESTRE;
    return mestre.isActive() && !mestre.isEmpty() ? mestre.fieldByName(QString::fromLatin1(field))->asString()
                                                  : QString();
}

} // namespace

// Builds what the closing window receives from the screen fields and the product rows, not from
// the database. An exchange first gets the same figures as a plain payment and then has its
// totals, payment and sale details replaced, so a new field must be considered for both cases.
sales::ClosingHandOver TForm_ordem::handOver()
{
    sales::ClosingHandOver h;
    // Both totals become Currency before they are added, so the sum is made in money arithmetic
    // and not in floating point.
    const Currency prod = Currency::fromDouble(CURR_TOTALPROD->value());
    const Currency serv = Currency::fromDouble(CURR_TOTALSERV->value());
    h.sub_total = CURR_SUBPROD->value();
    h.total_servicos = serv.toDouble();
    h.vlr_desconto = VLR_DESCPROD->value();
    h.ind_desconto = IDDESC_PROD->text();
    h.cod_venda = E_COD_VENDA->text();
    h.total = (prod + serv).toDouble();
    h.pagamento = CMB_PAGTO->currentText();
    // An order with no client code goes out as client "0", not as an empty text.
    h.cliente = DBEdit2->text().trimmed().isEmpty() ? QStringLiteral("0") : DBEdit2->text().trimmed();
    h.nome_cliente = ED_NOMECLI->text();

    // The order part lists all the product rows with the full totals, even in an exchange; the
    // narrowing to the new goods further down touches the hand-over fields, not this list.
    sales::ServiceOrderSale ordem;
    ordem.numero = DBEdit1->text().trimmed();
    ordem.totalServicos = serv.toDouble();
    ordem.totalProdutos = prod.toDouble();
    ordem.subServicos = CURR_SUBSERV->value();
    ordem.descontoProdutos = base::parseAmount(IDDESC_PROD->text());
    for (const OrderProduct& p : produtos())
        ordem.produtos.push_back(
            {p.autocod, p.produto, p.nome, p.qt, p.und, p.valor, p.total, p.comissaoAv, p.comissaoAp});
    ordem.emTroca = em_troca == 1;

    // In an exchange the earlier goods and the services are left out of the amounts. With old rows
    // of 100 and 60 and a new row of 80, the total handed over is 80, and the credit of the
    // returned goods travels apart in credito_troca.
    if (em_troca == 1) {
        // The new goods against the credit of those given back.
        Currency debito;
        for (const OrderProduct& p : produtos())
            if (std::find(novosNaTroca_.begin(), novosNaTroca_.end(), p.autocod) != novosNaTroca_.end())
                debito += Currency::fromDouble(p.total);
        h.sub_total = debito.toDouble();
        h.total = debito.toDouble();
        h.total_servicos = 0;
        h.vlr_desconto = 0;
        h.em_troca = true;
        h.credito_troca = credito_troca.toDouble();
        h.pagamento = pagamentoTroca_;
        // The client, sale number, seller and payment of the original sale come from the loaded
        // sale row, not from the order's own fields.
        h.cliente_troca = meioDaVenda("CODCLI_VEN");
        h.nome_cliente_troca = ED_NOMECLI->text();
        h.pedido_troca = meioDaVenda("N_PED_VEN");
        h.vendedor_troca = meioDaVenda("CODVENDOR_VEN");
        h.meio_pagto_troca = meioDaVenda("MEIO_PAGTO_VEN");
        h.forma_pagto_troca = meioDaVenda("FORM_PG_VEN");
    }
    h.ordem = std::move(ordem);
    // This callback is how a finished closing gets back here: it runs concluirPagamento on this
    // same form, which therefore has to outlive the hand-over.
    h.limparOrdem = [this] { concluirPagamento(); };
    return h;
}

// Opens the closing window with this form registered as its caller. The registration is held in a
// local, so it lasts through openWindow and is gone when the method returns. The caller of this
// method must already have set tipo_venda in the session.
void TForm_ordem::Fechar_venda()
{
    shell::session().venda_pdv.clear();
    // The closing reads this order while it is open.
    const base::Subscription caller = sales::provideClosingCaller([this] { return handOver(); });
    try {
        shell::openWindow(TForm_vendaR::kClosingOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Gives a services-only order its sale number, which an order with products gets in Button2Click
// when the first one is included. Returns false when the store refuses or fails, and
// btn_pagarClick then stops before the closing opens.
bool TForm_ordem::prepararVendaServicos()
{
    // The number goes into a copy of the head, so a refused attachSale leaves the screen as it
    // was.
    OrderHead h = cabecalho();
    try {
        h.venda = drawSaleNumber(DM->CONEX);
        const StoreResult r = attachSale(DM->CONEX, h, stamp_, shell::session().cod_oper);
        if (recusado(r))
            return false;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    // The reload brings the screen in line with the stored order, since handOver takes the sale
    // number from E_COD_VENDA and later checks compare stamp_.
    recarregar();
    return true;
}

// Runs its checks from the cheapest to the one that writes: a stored and saved order, an unchanged
// stamp, a sale not yet paid, a payment method, a value above zero and an available closing
// window. A sale number for services is drawn after all of them.
void TForm_ordem::btn_pagarClick()
{
    if (!temOrdem_ || nova_)
        return;
    if (naoSalva())
        return;
    const qint64 numero = DBEdit1->text().trimmed().toLongLong();
    try {
        // Another terminal may have paid or changed it since it was loaded.
        if (orderStamp(DM->CONEX, numero) != stamp_) {
            shell::warn(changedText());
            return;
        }
        // This is tested before the payment method and the value, because an order already paid
        // needs neither to be concluded.
        if (salePaid(DM->CONEX, E_COD_VENDA->text().trimmed().toLongLong())) {
            // Paid, and its conclusion failed then: it is concluded now.
            if (concluidoCarregado_ != kConcluida
                && ui::confirm(QStringLiteral("A venda desta Ordem de Serviço já foi paga. Deseja concluir a Ordem "
                                              "agora?"),
                               shell::identity::caption)) {
                // The money was already taken, so this goes straight to the conclusion and skips
                // the closing, which would charge the order a second time.
                concluirPagamento();
                return;
            }
            shell::warn(QStringLiteral("Esta Ordem de Serviço já foi Paga!"));
            // The sale is paid, so the screen is reloaded to show the stored position.
            recarregar();
            return;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    if (CMB_PAGTO->currentIndex() < 0) {
        shell::warn(QStringLiteral("Favor, informe como será feito o Pagamento!"));
        CMB_PAGTO->setFocus();
        return;
    }
    // Products and services are tested together: 0 in products and 50 in services passes, while 0
    // in both stops here.
    if (!(Currency::fromDouble(CURR_TOTALPROD->value()) + Currency::fromDouble(CURR_TOTALSERV->value()) > Currency())) {
        shell::warn(QStringLiteral("Não há valor definido para essa Ordem de Serviço!"));
        return;
    }
    // Checked before prepararVendaServicos, so no sale number is drawn and attached when there is
    // no window to close the sale in.
    if (!shell::hasOpener(TForm_vendaR::kClosingOpener))
        return;
    const bool comProdutos = !produtos().empty();
    if (!comProdutos && E_COD_VENDA->text().trimmed().isEmpty() && !prepararVendaServicos())
        return;
    // Must be set before Fechar_venda opens the closing; an order without product rows is sold as
    // services alone.
    shell::session().tipo_venda = comProdutos ? QStringLiteral("Prod/Serv") : QStringLiteral("Serviços");
    Fechar_venda();
}

// Ends a payment: prints, marks the order concluded or records the exchange, and clears the
// screen. It is reached from the closing through limparOrdem, and from btn_pagarClick when the
// sale was paid but the order stayed open. The printing and the exchange record read the form, so
// the clearing comes last.
void TForm_ordem::concluirPagamento()
{
    const qint64 numero = DBEdit1->text().trimmed().toLongLong();
    // The warranty chosen, else the shop's default one.
    const int escolhida = cmb_garantia->currentIndex() >= 0 ? cmb_garantia->currentIndex() : garantia_padrao;
    const QString garantia =
        escolhida >= 0 && escolhida < cmb_garantia->count() ? cmb_garantia->itemText(escolhida) : QString();
    // The box is set before printing because documentoDaOrdem takes the warranty from it, so paper
    // and stored order show the same text.
    if (cmb_garantia->currentIndex() < 0)
        cmb_garantia->setCurrentIndex(escolhida < cmb_garantia->count() ? escolhida : -1);
    // Kept in a local because encerrarTroca clears em_troca further down.
    const bool troca = em_troca == 1;
    if (!troca)
        imprimirPagamento();
    QString falha;
    try {
        // An exchange starts from an order that is already concluded, so there is nothing to mark
        // and its conclusion date and warranty are left alone.
        falha = troca ? QString() : concludeOrder(DM->CONEX, numero, QDate::currentDate(), garantia);
    } catch (const std::exception& e) {
        falha = db::describeError(e);
    }
    // Has to run before encerrarTroca, which empties the lists of returned and new goods that the
    // record is made of.
    if (troca)
        registrarTroca();
    encerrarTroca();
    if (!falha.isEmpty()) {
        // The money is in; the order stays open until it is concluded again (P A G A R).
        shell::showError(QStringLiteral("A venda da Ordem de Serviço foi gravada, mas a Ordem não pôde ser marcada "
                                        "como concluída. Localize-a e clique em P A G A R para concluí-la.\n\n")
                         + falha);
        // Loading the order again leaves it on screen with its stored position, so that
        // btn_pagarClick can find the sale paid and offer to conclude it.
        carregarOrdem(numero);
        return;
    }
    semOrdem();
}

// Writes the exchange with the returned goods gathered in lista_troca, then stores the list of new
// goods under the id just created. Without a loaded sale nothing is recorded, since sale number,
// date and client come from it.
void TForm_ordem::registrarTroca()
{
    // The record of the exchange (the list "Trocas Realizadas"); it never stops the order.
    try {
        auto& mestre = *DM->CDS_VENDASMESTRE;
        if (!mestre.isActive() || mestre.isEmpty())
            return;
        const auto m = [&mestre](const char* name) { return mestre.fieldByName(QString::fromLatin1(name)); };
        QString inclusos;
        // The keys in novosNaTroca_ separate the goods added during this exchange from rows the
        // order already had, even when both are the same product.
        for (const OrderProduct& p : produtos())
            if (std::find(novosNaTroca_.begin(), novosNaTroca_.end(), p.autocod) != novosNaTroca_.end())
                inclusos += sales::troca::linha(p.produto, p.nome, 0, p.valor);
        const qint64 id =
            sales::troca::inserir(DM->CONEX,
                                  {m("N_PED_VEN")->asInt64(), m("DATA_VEN")->asDate(), QDate::currentDate(),
                                   shell::session().cod_oper, lista_troca, m("CODCLI_VEN")->asInt64()});
        sales::troca::gravarProdIncluso(DM->CONEX, id, inclusos);
    } catch (const std::exception&) {
    }
}

// Chooses the output by the paper setting: roll text for BOBINA, a sheet for A5 or A4, and nothing
// for another value. A failure while printing a sheet is shown and goes no further, so
// concluirPagamento still marks the order as concluded.
void TForm_ordem::imprimirPagamento()
{
    const QString papel = shell::settings().tipo_papel;
    if (papel == QLatin1String("BOBINA")) {
        preencher_cupom();
        return;
    }
    if (papel != QLatin1String("PAPEL A5") && papel != QLatin1String("PAPEL A4"))
        return;
    try {
        const auto folha = papel == QLatin1String("PAPEL A5") ? OrderSheet::A5 : OrderSheet::A4;
        const OrderDocument doc = documentoDaOrdem();
        printConcludedOrder(doc, folha);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Collects the order as it stands on screen, for the paid, opening and concluded documents alike.
// Totals are copied from the edits and not added up again, so they must be up to date before the
// call.
OrderDocument TForm_ordem::documentoDaOrdem() const
{
    OrderDocument d;
    d.head = cabecalho();
    // Replaces whatever cabecalho put there with the text selected now, or with an empty one when
    // no warranty is selected.
    d.head.garantia = cmb_garantia->currentIndex() >= 0 ? cmb_garantia->currentText() : QString();
    d.produtos = produtos();
    d.servicos = servicos();
    d.subProd = CURR_SUBPROD->value();
    d.descProd = VLR_DESCPROD->value();
    d.totalProd = CURR_TOTALPROD->value();
    d.subServ = CURR_SUBSERV->value();
    d.descServ = VLR_DESCSERV->value();
    d.totalServ = CURR_TOTALSERV->value();
    d.empresa = registers::nomeEmpresa();
    d.operador = shell::session().nome_oper;
    return d;
}

// The roll version of the order document. Order data and totals come from the screen, the shop's
// address from the company data, and orderReceiptLines turns them into the lines to print.
void TForm_ordem::preencher_cupom()
{
    const auto& company = shell::company();
    OrderReceipt r;
    r.empresa = registers::nomeEmpresa();
    r.abertura = Data_abertura->date();
    r.numero = DBEdit1->text();
    r.codigoCliente = DBEdit2->text();
    r.nomeCliente = ED_NOMECLI->text();
    r.tipo = DBComboBox1->currentText();
    r.item = DBEdit4->text();
    r.identificacao = DB_ID_ORDEM->text();
    r.marca = DBC_MARCA->currentText();
    r.modelo = DBEdit3->text();
    r.outras = DBEdit5->text();
    r.produtos = produtos();
    r.subProd = CURR_SUBPROD->value();
    r.descProd = VLR_DESCPROD->value();
    r.totalProd = CURR_TOTALPROD->value();
    r.servicos = servicos();
    r.subServ = CURR_SUBSERV->value();
    r.descServ = VLR_DESCSERV->value();
    r.totalServ = CURR_TOTALSERV->value();
    r.endereco = company.end_emp;
    r.bairro = company.bairro_emp;
    r.cidadeUf = company.cidade_uf_emp;
    r.fone = company.fone_emp;
    sales::receipt::printRollText(orderReceiptLines(r));
}

// Reprints the sale receipt of a concluded order. Sale data such as date, number, discount and
// total come from the loaded sale row, while items, service value and products subtotal come from
// the order on screen.
void TForm_ordem::Button11Click()
{
    if (!CDS_PRODSERV->isActive())
        return;
    if (!temOrdem_ || nova_ || CMB_CONCLUIDO->currentText() != kConcluida) {
        shell::warn(QStringLiteral("Você não está com uma Ordem de Serviço paga para Solicitar Reimpressão!"));
        return;
    }
    auto& mestre = *DM->CDS_VENDASMESTRE;
    if (!mestre.isActive() || mestre.isEmpty())
        return;
    auto& session = shell::session();
    session.venda_concluida = 1;
    // An order of services alone is printed as such whatever the sale row says; other orders keep
    // the type stored with the sale.
    session.tipo_venda = DBComboBox1->currentText() == kSomenteServicos
        ? QStringLiteral("Serviços")
        : mestre.fieldByName(QStringLiteral("TIPO_VEN"))->asString();
    const auto m = [&mestre](const char* name) { return mestre.fieldByName(QString::fromLatin1(name)); };
    sales::receipt::ReceiptData r = sales::receipt::withShopHeader();
    r.tipoVenda = session.tipo_venda;
    r.reimpressao = true;
    r.data = m("DATA_VEN")->asDate();
    r.pedido = m("N_PED_VEN")->asInt64();
    r.vendedor = m("CODVENDOR_VEN")->asInt64();
    r.operador = m("COD_OPER_VEN")->asInteger();
    r.nomeOperador = session.nome_oper;
    r.cliente = m("CODCLI_VEN")->asInt64();
    r.nomeCli = m("NOME_CLI")->asString();
    r.clienteAvulso = m("CLIENTE_AVULSO_VEN")->asString();
    r.nomeDigitado = ED_NOMECLI->text();
    r.formaPagto = m("MEIO_PAGTO_VEN")->asString();
    r.formPg = m("FORM_PG_VEN")->asString();
    r.meioPagto = m("MEIO_PAGTO_VEN")->asString();
    r.ordem = DBEdit1->text();
    r.servicosOrdem = CURR_TOTALSERV->value();
    r.subServicos = CURR_SUBSERV->value();
    for (const OrderProduct& p : produtos())
        r.itens.push_back({p.produto, p.nome, p.qt, p.und, p.valor, p.total});
    r.totalServicos = m("TOTAL_SERV")->asFloat();
    r.subTotal = CURR_SUBPROD->value();
    r.desconto = m("VLR_DES_VEN")->asFloat();
    r.total = m("VLR_TOTAL_VEN")->asFloat();
    r.entradaVenda = m("VLR_ENT_VEN")->asFloat();
    try {
        // Splits the stored down payment into entry, store credit, card and cheque. It uses the
        // sale number, date and down payment already placed in r, so those must be filled first.
        // If the split can't be read, nothing is printed.
        const sales::PaymentParts parts =
            sales::paymentPartsOf(DM->CONEX, m("AUTOCOD_VEN")->asInt64(), r.pedido, r.data, r.entradaVenda);
        r.vlrEntrada = parts.entrada;
        r.vlrCrediario = parts.crediario;
        r.vlrCartao = parts.cartao;
        r.vlrCheque = parts.cheque;
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    sales::receipt::addDeliveryAndMessage(r, m("END_ENTREGA_VEN")->asString());
    sales::receipt::printReceipt(r, 1);
    session.venda_concluida = 0;
}

// --- position and warranty ----------------------------------------------------------------

void TForm_ordem::CMB_CONCLUIDOChange()
{
    conclusaoAlterada_ = true;
    if (CMB_CONCLUIDO->currentText() == kConcluida) {
        // Today's date and the default warranty are for an order that was loaded open or without a
        // position. One loaded as concluded doesn't have its date replaced by today's.
        if (concluidoCarregado_ == kAberta || concluidoCarregado_.isEmpty()) {
            DATA_CONCLUSAO->setDate(QDate::currentDate());
            cmb_garantia->setCurrentIndex(garantia_padrao < cmb_garantia->count() ? garantia_padrao : -1);
        }
    } else {
        DATA_CONCLUSAO->clear();
        cmb_garantia->setCurrentIndex(-1);
    }
    editar();
}

void TForm_ordem::DefinirPadrao1Click()
{
    const int index = cmb_garantia->currentIndex();
    if (!warranty::writeDefault(index)) {
        shell::showError(QStringLiteral("Não foi possível gravar o arquivo os.ini na pasta do programa!"));
        return;
    }
    // The default in memory changes after the file was written, so a failed write leaves the
    // running program with the default it had.
    garantia_padrao = index;
    shell::tell(QStringLiteral("Descrição de garantia atual tornou-se a padrão para uso em sua ORDENS DE SERVIÇOS!"));
}

// --- printed documents ----------------------------------------------------------------------

void TForm_ordem::ImprimirAberturaClick()
{
    if (!temOrdem_ || nova_)
        return;
    try {
        ui::WaitCursor wait;
        const auto folha = shell::settings().tipo_papel == QLatin1String("PAPEL A5") ? OrderSheet::A5 : OrderSheet::A4;
        OrderDocument doc = documentoDaOrdem();
        // The checklist is taken from the stored head, not from the screen; if the order isn't
        // found, the one from cabecalho stays.
        if (const auto stored = readHead(DM->CONEX, doc.head.numero))
            doc.head.checklist = stored->checklist;
        auto report = openingOrderReport(DM->CONEX, doc, folha);
        registers::imprimirRelatorio(std::move(report), QStringLiteral("Ordem de Serviço"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ordem::ImprimirConcluidaClick()
{
    if (!temOrdem_ || nova_)
        return;
    try {
        ui::WaitCursor wait;
        const auto folha = shell::settings().tipo_papel == QLatin1String("PAPEL A5") ? OrderSheet::A5 : OrderSheet::A4;
        previewConcludedOrder(documentoDaOrdem(), folha);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- exchange settlement ------------------------------------------------------------------------

void TForm_ordem::abrirAcertoTroca()
{
    Currency debito;
    // The same selection as in handOver, so the settlement and the closing work with one amount:
    // new rows of 80 and 30 give 110 in both.
    for (const OrderProduct& p : produtos())
        if (std::find(novosNaTroca_.begin(), novosNaTroca_.end(), p.autocod) != novosNaTroca_.end())
            debito += Currency::fromDouble(p.total);
    auto& session = shell::session();
    session.tipo_venda = QStringLiteral("Prod/Serv");
    session.venda_pdv.clear();
    // Cleared first because handOver passes this text on. A commit made inside the settlement sees
    // it empty; the closing that may follow sees the method picked there.
    pagamentoTroca_.clear();
    // Stays at Nenhum if the settlement ends without a choice, and then no closing is opened.
    TForm_troca::Acerto acerto = TForm_troca::Acerto::Nenhum;
    {
        // The settlement's own commit (nothing to pay, or by hand) reads this order.
        const base::Subscription caller = sales::provideClosingCaller([this] { return handOver(); });
        try {
            TForm_troca troca(this);
            troca.mostrarAcerto(credito_troca, debito);
            ui::showModal(&troca);
            acerto = troca.acerto;
            // A negative index means no method was picked, and the payment text stays empty.
            if (troca.forma_escolhida >= 0)
                pagamentoTroca_ = troca.CMB_PAGTO->itemText(troca.forma_escolhida);
        } catch (const std::exception& e) {
            shell::showError(e);
            return;
        }
    }
    if (acerto == TForm_troca::Acerto::PagarDiferenca)
        Fechar_venda();
}
