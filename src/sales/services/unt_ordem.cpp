/*
 * Runs the service order screen, from loading or starting an order to saving, deleting or leaving
 * it. An order is read into the head fields and two item datasets; on saving, cabecalho(),
 * produtos() and servicos() turn the screen back into plain values for the order store. The flags
 * temOrdem_, nova_ and vendaPaga_ must be set before ativa_btn and atualizarPagamento run, because
 * both derive the enabled controls from them. updating_ marks fields written by code, so that they
 * do not start an edit. stamp_ goes from load to save or delete, which can then answer that the
 * order has changed.
 */
#include "sales/services/unt_ordem.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/sale_lookup_sql.h"
#include "sales/sale_rules.h"
#include "sales/sale_sql.h"
#include "sales/services/order_store.h"
#include "sales/services/unt_checklist.h"
#include "sales/services/unt_servico.h"
#include "sales/services/warranty_texts.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_pesquisa.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using base::Currency;
using namespace sales::services;

namespace {

// The constructor and each formShow put this question into msg_exclusao, so every showing of the
// window starts from it.
const QString kPerguntaExclusao = QStringLiteral("Deseja excluir esse Produto?");

// Read-only fields and prices that cannot be changed take this colour ($EFF0EE).
void somenteLeitura(QLineEdit* edit, bool on)
{
    // The palette starts empty on each call, so switching read-only off also drops the colour set
    // earlier and the field takes its inherited look again.
    edit->setReadOnly(on);
    QPalette p;
    if (on)
        p.setColor(QPalette::Base, QColor(0xEE, 0xF0, 0xEF));
    edit->setPalette(p);
}

// Selects a stored text in a list. A text the list does not hold is appended, so an old value
// still shows and is saved back unchanged.
void escolher(QComboBox* combo, const QString& text)
{
    // Empty means no selection, not a blank entry.
    if (text.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    int i = combo->findText(text);
    if (i < 0 && !text.isEmpty()) {
        combo->addItem(text);
        // The new entry is the last one: in a list that held 3 entries it gets index 3.
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

double percentual(const QLineEdit* e)
{
    return base::parseAmount(e->text());
}

} // namespace

TForm_ordem::TForm_ordem(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_ordem"));
    setCaption(QStringLiteral("QUIRANOVA - ORDEM DE SERVIÇO"));
    buildHead();
    buildProducts();
    buildServices();
    buildPayment();
    buildButtons();
    // This label belongs to neither area, so it is created here and stays readable while
    // habilitarAreas has the panels disabled.
    LBL_ServMaisProduto = new QLabel(this);
    LBL_ServMaisProduto->setObjectName(QStringLiteral("LBL_ServMaisProduto"));
    LBL_ServMaisProduto->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #00007f"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(Panel_cabecalho);
    auto* areas = new QHBoxLayout;
    areas->addWidget(Panel_produtos, 1);
    areas->addWidget(Panel_servicos, 1);
    layout->addLayout(areas, 1);
    auto* geral = new QHBoxLayout;
    geral->addStretch();
    geral->addWidget(new QLabel(QStringLiteral("Serviços + Produtos -->"), this));
    geral->addWidget(LBL_ServMaisProduto);
    layout->addLayout(geral);
    layout->addWidget(Panel_pagto);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_CANCELAR})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BTN_IMPRIMIR);
    botoes->addWidget(BTN_CHECKLIST);
    // In a dialog, Enter presses an auto-default button; switching that off keeps Enter in a field
    // from starting one of these actions.
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_CANCELAR, BTN_IMPRIMIR, BTN_CHECKLIST,
                           Button1, Button2})
        b->setAutoDefault(false);
    layout->addLayout(botoes);
    resize(1340, 700);

    connectSignals();
    mapKeys();
    msg_exclusao = kPerguntaExclusao;

    // Each subscription writes the picked code into its field and calls the same Exit method that
    // a typed code goes through, so both ways share one lookup and its checks.
    subscriptions_.push_back(
        shell::pick::subscribe(shell::pick::Tag{kProdutosOrdem, {}}, [this](const shell::pick::PickedRow& row) {
            E_CODPROD->setText(row.value(QStringLiteral("COD_PROD")));
            E_CODPRODExit();
        }));
    subscriptions_.push_back(shell::pick::subscribe(shell::pick::customerTag(shell::pick::origin::ORDEMSERVICO),
                                                    [this](const shell::pick::PickedRow& row) {
                                                        DBEdit2->setText(row.value(QStringLiteral("COD_CLI")));
                                                        // A picked customer changes the order, so edit mode
                                                        // starts before the lookup, even if the lookup then
                                                        // refuses the customer.
                                                        editar();
                                                        DBEdit2Exit();
                                                    }));
    subscriptions_.push_back(shell::pick::subscribe(shell::pick::Tag{TForm_Servico::kServicoOrdem, {}},
                                                    [this](const shell::pick::PickedRow& row) {
                                                        E_CODSERV->setText(row.value(QStringLiteral("AUTOCOD")));
                                                        E_CODSERVExit();
                                                    }));
    subscriptions_.push_back(shell::pick::subscribe(
        shell::pick::Tag{TForm_Servico::kOrdemLocalizada, {}}, [this](const shell::pick::PickedRow& row) {
            // carregarOrdem lets database exceptions through; they are shown here so that none
            // escapes into the code that delivers the pick.
            try {
                carregarOrdem(row.value(QStringLiteral("AUTOCOD")).toLongLong());
            } catch (const std::exception& e) {
                shell::showError(e);
            }
        }));

    Limpar();
    habilitarAreas(false);
    ativa_btn(0, 1);
}

TForm_ordem::~TForm_ordem()
{
    // formClose does this too; repeating it here covers a window destroyed without having been
    // closed.
    shell::session().clearAuthorization();
}

// --- state of the screen ---------------------------------------------------------

bool TForm_ordem::emEdicao() const
{
    // The enabled state of BTN_SALVAR is the edit flag itself; there is no separate variable.
    // Enabling or disabling that button anywhere therefore switches the mode of the screen.
    return BTN_SALVAR->isEnabled();
}

// True tells the caller to stop: the order has unsaved changes, the operator has been told and the
// focus is on the save button.
bool TForm_ordem::naoSalva()
{
    if (!emEdicao())
        return false;
    shell::warn(QStringLiteral("Antes de Concluir o pagamento, click no botão SALVAR para confirmar os dados "
                               "infomados"));
    BTN_SALVAR->setFocus();
    return true;
}

// Turns a store result into messages and returns true when the caller must stop. Changed gives one
// warning, Failed shows each failure in turn, and any other outcome counts as success without a
// message.
bool TForm_ordem::recusado(const StoreResult& r)
{
    if (r.outcome == Outcome::Changed) {
        shell::warn(changedText());
        return true;
    }
    if (r.outcome != Outcome::Failed)
        return false;
    for (const QString& falha : r.falhas)
        shell::showError(falha);
    return true;
}

bool TForm_ordem::semOrdemNaTela() const
{
    return !temOrdem_;
}

// Both arguments are flags of 0 or 1, and edit wins: (1, 1) acts like (1, 0), while (0, 0)
// disables new, find, save and cancel alike. Call it after the order flags have changed, since it
// reads them only at this moment.
void TForm_ordem::ativa_btn(int edit, int browse)
{
    const bool editando = edit == 1;
    const bool navegando = !editando && browse == 1;
    BTN_NOVO->setEnabled(navegando);
    BTN_LOCALIZAR->setEnabled(navegando);
    // Only a stored order whose sale is unpaid can be deleted, and not in the middle of an edit.
    BTN_EXCLUIR->setEnabled(navegando && temOrdem_ && !nova_ && !vendaPaga_);
    BTN_SALVAR->setEnabled(editando);
    BTN_CANCELAR->setEnabled(editando);
    // Printing and the check list depend on a stored order, not on the mode, so they stay enabled
    // during an edit; BTN_CHECKLISTClick refuses that case itself.
    BTN_IMPRIMIR->setEnabled(temOrdem_ && !nova_);
    BTN_CHECKLIST->setEnabled(temOrdem_ && !nova_);
}

// Puts the order into edit mode at its first change. It does nothing while code is filling the
// fields, with no order on screen, or when an edit is already running.
void TForm_ordem::editar()
{
    if (updating_ || !temOrdem_ || emEdicao())
        return;
    ativa_btn(1, 0);
}

// Switches the four panels together. When they are enabled, the order type is applied again, so
// the type combo must already hold the order's value at that point.
void TForm_ordem::habilitarAreas(bool on)
{
    Panel_cabecalho->setEnabled(on);
    Panel_produtos->setEnabled(on);
    Panel_servicos->setEnabled(on);
    Panel_pagto->setEnabled(on);
    if (on)
        ativa_venda_produtos(DBComboBox1->currentText() != kSomenteServicos);
}

// Locks or frees product entry; habilitarAreas locks it for an order of services only. Locked
// fields turn grey.
void TForm_ordem::ativa_venda_produtos(bool enable)
{
    for (QWidget* w : {static_cast<QWidget*>(E_CODPROD), static_cast<QWidget*>(E_QUANT),
                       static_cast<QWidget*>(CURR_PRECO), static_cast<QWidget*>(DBGrid1)}) {
        w->setEnabled(enable);
        QPalette p;
        if (!enable)
            p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        // The new palette also wipes the read-only colour of the price field, which is why the
        // next step puts it back when the price is fixed.
        w->setPalette(p);
        if (enable && w == CURR_PRECO)
            somenteLeitura(CURR_PRECO, CURR_PRECO->isReadOnly());
    }
}

// Places the exchange panel inside the lower left corner of the product grid, 8 pixels from both
// edges. With that corner at (20, 400) in the form and a panel 60 high, it goes to (28, 332).
void TForm_ordem::posicionarTroca()
{
    const QPoint pe = DBGrid1->mapTo(this, QPoint(0, DBGrid1->height()));
    Panel_concluirTroca->move(pe.x() + 8, pe.y() - Panel_concluirTroca->height() - 8);
}

// The exchange panel is positioned by hand, so every resize has to move it again to follow the
// grid.
void TForm_ordem::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    posicionarTroca();
}

// While the panel is visible EXCLUIR1 is disabled, and hiding the panel enables it again. The
// position is worked out before showing, so the panel does not appear in an old place.
void TForm_ordem::Ativa_panel_concluirtroca(bool visible)
{
    posicionarTroca();
    Panel_concluirTroca->setVisible(visible);
    if (visible)
        Panel_concluirTroca->raise();
    EXCLUIR1->setEnabled(!visible);
}

// Zeroes the totals, the discounts and the customer name only; the datasets and the other head
// fields are left to the callers.
void TForm_ordem::Limpar()
{
    updating_ = true;
    for (ui::CurrencyEdit* e : {CURR_SUBPROD, VLR_DESCPROD, CURR_TOTALPROD, CURR_SUBSERV, VLR_DESCSERV, CURR_TOTALSERV})
        e->setValue(0);
    IDDESC_PROD->setText(QStringLiteral("0"));
    IDDESC_SERV->setText(QStringLiteral("0"));
    LBL_ServMaisProduto->setText(QStringLiteral("R$ 0,00"));
    ED_NOMECLI->clear();
    // updating_ is a plain flag, not a counter: it ends false whatever it was before. Callers
    // therefore run this method before raising the flag themselves.
    updating_ = false;
}

// Shows a head in the fields without starting an edit. A default head, as semOrdem passes, leaves
// number and customer empty.
void TForm_ordem::mostrarCabecalho(const OrderHead& h)
{
    updating_ = true;
    DBEdit1->setText(h.numero > 0 ? QString::number(h.numero) : QString());
    Data_abertura->setDate(h.abertura);
    escolher(DBComboBox1, h.tipo);
    DB_ID_ORDEM->setText(h.identificacao);
    // A stored order without a registered customer shows "0", while a new one shows nothing; the
    // test is on the order number, not on the customer.
    DBEdit2->setText(h.numero > 0 ? QString::number(h.cliente) : QString());
    ED_NOMECLI->setText(h.nomeCliente);
    // The name can be typed only for customer 0; otherwise it comes from the customer register.
    somenteLeitura(ED_NOMECLI, h.cliente != 0);
    escolher(DBC_VISITA, h.visita);
    DBC_MARCA->setEditText(h.marca);
    DBEdit3->setText(h.modelo);
    DBEdit4->setText(h.item);
    DBEdit5->setText(h.outras);
    DBMemo1->setPlainText(h.problema);
    DBMemo2->setPlainText(h.solucao);
    updating_ = false;
}

// Builds the head from what the screen shows. Empty or non-numeric codes become 0, which
// BTN_SALVARClick then refuses for the order number.
OrderHead TForm_ordem::cabecalho() const
{
    OrderHead h;
    h.numero = DBEdit1->text().trimmed().toLongLong();
    h.cliente = DBEdit2->text().trimmed().toLongLong();
    // The typed name is kept as a free name only when no customer code is given.
    h.clienteAvulso = h.cliente == 0 ? ED_NOMECLI->text() : QString();
    h.nomeCliente = ED_NOMECLI->text();
    h.venda = E_COD_VENDA->text().trimmed().toLongLong();
    h.abertura = Data_abertura->date();
    h.conclusao = DATA_CONCLUSAO->date();
    h.tipo = DBComboBox1->currentText();
    h.concluido = CMB_CONCLUIDO->currentText();
    h.totalProd = CURR_TOTALPROD->value();
    h.totalServ = CURR_TOTALSERV->value();
    h.descProd = percentual(IDDESC_PROD);
    h.descServ = percentual(IDDESC_SERV);
    h.problema = DBMemo1->toPlainText();
    h.solucao = DBMemo2->toPlainText();
    h.visita = DBC_VISITA->currentText();
    h.identificacao = DB_ID_ORDEM->text();
    // Without a selected entry the warranty is empty, whatever text the combo may show.
    h.garantia = cmb_garantia->currentIndex() >= 0 ? cmb_garantia->currentText() : QString();
    h.marca = DBC_MARCA->currentText();
    h.modelo = DBEdit3->text();
    h.item = DBEdit4->text();
    h.outras = DBEdit5->text();
    return h;
}

namespace {

// Each row of a dataset as a value; v("FIELD") reads the row's field.
template <class Row, class Make>
std::vector<Row> linhas(const db::ClientDataSet& ds, Make make)
{
    // Rows are read by index from a constant dataset, so the grid's current row does not move. A
    // closed dataset gives an empty list.
    std::vector<Row> rows;
    if (!ds.isActive())
        return rows;
    const QStringList nomes = ds.fieldNames();
    for (int r = 0, n = ds.rowCount(); r < n; ++r)
        rows.push_back(make([&ds, &nomes, r](const char* name) {
            // The name must match the field exactly, case included; indexOf gives -1 for one that
            // is not there.
            return ds.valueAt(r, int(nomes.indexOf(QString::fromLatin1(name))));
        }));
    return rows;
}

} // namespace

std::vector<OrderProduct> TForm_ordem::produtos() const
{
    // The values are matched by position, so their order here must follow the members of
    // OrderProduct. Inserting a field in one place only would shift the ones after it.
    return linhas<OrderProduct>(*CDS_PRODSERV, [](const auto& v) {
        return OrderProduct{
            v("AUTOCOD_VD").toLongLong(),     v("COD_VD").toLongLong(),        v("CODPROD_VD").toLongLong(),
            v("NOME_PROD_VD").toString(),     v("QT_VD").toDouble(),           v("VLR_VD").toDouble(),
            v("TOTAL_VD").toDouble(),         v("GRADE_VD").toLongLong(),      v("DESCR_GRADE").toString(),
            v("USA_COMPOS").toString(),       v("CODBARRA_VD").toString(),     v("UND_PROD").toString(),
            v("COMISSAO_AV_PROD").toDouble(), v("COMISSAO_AP_PROD").toDouble()};
    });
}

std::vector<OrderService> TForm_ordem::servicos() const
{
    // The same rule of position holds here for OrderService.
    return linhas<OrderService>(*CDS_SERVICO, [](const auto& v) {
        return OrderService{v("AUTOCOD").toLongLong(),     v("COD_SERV").toLongLong(),  v("DESC_SERV").toString(),
                            v("COD_TEC").toLongLong(),     v("NOME_TEC").toString(),    v("QUT_SERV").toDouble(),
                            v("VALOR").toDouble(),         v("TOTAL_SERV").toDouble(),  v("INDICE_COMISS").toDouble(),
                            v("COMISSAO_SERV").toDouble(), v("DESC_COMISS").toDouble(), v("COD_VD").toLongLong()};
    });
}

// --- totals ------------------------------------------------------------------------

namespace {

// The totals of an area: subtotal, discount as percent and in money, total.
struct Totais {
    // Callers fill this struct by position, so the order subtotal, percentage, discount, total
    // must stay.
    ui::CurrencyEdit* sub;
    QLineEdit* pct;
    ui::CurrencyEdit* desc;
    ui::CurrencyEdit* total;
};

// The discount from the typed percentage; keepTotal leaves the total alone.
void porPercentual(const Totais& t, double subtotal, bool keepTotal)
{
    // The percentage is the source here and the discount follows from it. With 0 percent a
    // subtotal of 250,00 gives no discount and a total of 250,00.
    t.sub->setValue(subtotal);
    const Currency sub = Currency::fromDouble(subtotal);
    const double pct = percentual(t.pct);
    // The money is subtracted as Currency, not as double, so fractions of a cent from binary
    // rounding do not build up.
    const Currency desconto = pct != 0 ? sales::discountFromPercent(sub, pct) : Currency();
    t.desc->setValue(desconto.toDouble());
    if (!keepTotal)
        t.total->setValue((sub - desconto).toDouble());
}

// The percentage from the typed discount.
void porDesconto(const Totais& t)
{
    // Here the money is the source: 50,00 off a subtotal of 200,00 leaves a total of 150,00, and
    // the percentage is worked out from those two amounts. The subtotal is taken from the screen,
    // not from the rows.
    const Currency sub = Currency::fromDouble(t.sub->value());
    const Currency desconto = Currency::fromDouble(t.desc->value());
    t.pct->setText(sales::percentText(sales::percentFromDiscount(sub, desconto)));
    t.total->setValue((sub - desconto).toDouble());
}

// A closed dataset counts as zero, so totals can be refreshed before any items have been opened.
double aggregate(const db::ClientDataSet& ds, const char* name)
{
    return ds.isActive() ? ds.aggregateByName(QString::fromLatin1(name))->asFloat() : 0.0;
}

} // namespace

void TForm_ordem::atualizarTotaisProdutos()
{
    // Subtotal and discount follow the rows even during an exchange; only the total is held. The
    // flag ends false, so this must not be called inside another stretch that relies on updating_.
    updating_ = true;
    // During an exchange the order keeps the total it was paid with.
    porPercentual({CURR_SUBPROD, IDDESC_PROD, VLR_DESCPROD, CURR_TOTALPROD}, aggregate(*CDS_PRODSERV, "TOTALGERAL"),
                  em_troca != 0);
    updating_ = false;
    atualizarTotalGeral();
}

void TForm_ordem::atualizarTotaisServicos()
{
    updating_ = true;
    porPercentual({CURR_SUBSERV, IDDESC_SERV, VLR_DESCSERV, CURR_TOTALSERV}, aggregate(*CDS_SERVICO, "TOTALGERALSERV"),
                  false);
    updating_ = false;
    atualizarTotalGeral();
}

void TForm_ordem::atualizarTotalGeral()
{
    // Adds the two totals shown rather than the rows, so a total held during an exchange or
    // restored from the order also counts here.
    const Currency total =
        Currency::fromDouble(CURR_TOTALSERV->value()) + Currency::fromDouble(CURR_TOTALPROD->value());
    LBL_ServMaisProduto->setText(base::reais(total.toDouble()));
}

void TForm_ordem::IDDESC_PRODChange()
{
    // The edit starts before the totals are written, because the recalculation raises updating_
    // for its own fields.
    editar();
    atualizarTotaisProdutos();
}

void TForm_ordem::IDDESC_SERVChange()
{
    editar();
    atualizarTotaisServicos();
}

void TForm_ordem::VLR_DESCPRODChange()
{
    // The percentage is rewritten from the typed amount, so the two discount fields agree when the
    // order is saved.
    editar();
    porDesconto({CURR_SUBPROD, IDDESC_PROD, VLR_DESCPROD, CURR_TOTALPROD});
    atualizarTotalGeral();
}

void TForm_ordem::VLR_DESCSERVChange()
{
    editar();
    porDesconto({CURR_SUBSERV, IDDESC_SERV, VLR_DESCSERV, CURR_TOTALSERV});
    atualizarTotalGeral();
}

// --- opening and closing -------------------------------------------------------------

void TForm_ordem::carregarListas()
{
    DBC_MARCA->clear();
    ComboBox1->clear();
    try {
        db::SqlQuery marcas(DM->CONEX, QStringLiteral("SELECT NOME_MAR FROM MARCAS ORDER BY NOME_MAR"));
        for (marcas.open(); !marcas.eof(); marcas.next())
            DBC_MARCA->addItem(marcas.field(0).asString());
        db::SqlQuery tecnicos(DM->CONEX, QStringLiteral("SELECT NOME_TEC FROM TECNICOS ORDER BY AUTOCOD_TEC"));
        for (tecnicos.open(); !tecnicos.eof(); tecnicos.next())
            ComboBox1->addItem(tecnicos.field(0).asString());
        // Adding the first entry to an empty combo selects it, so the selection is taken back;
        // otherwise the first technician and brand would look chosen.
        ComboBox1->setCurrentIndex(-1);
        DBC_MARCA->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ordem::carregarGarantias()
{
    const warranty::Texts t = warranty::read();
    cmb_garantia->clear();
    cmb_garantia->addItems(t.itens);
    cmb_garantia->setCurrentIndex(-1);
    // Without a default in the texts read, garantia_padrao keeps the value it had.
    if (t.padrao)
        garantia_padrao = *t.padrao;
}

void TForm_ordem::formShow()
{
    carregarGarantias();
    carregarListas();
    auto& session = shell::session();
    updating_ = true;
    // Setting the value under updating_ keeps UpDown1Click from acting on it; the direct call
    // below then runs it once, also when the value did not change.
    UpDown1->setValue(session.modo_codigo == 1 ? 1 : 2);
    updating_ = false;
    UpDown1Click();
    try {
        db::SqlQuery oper(DM->CONEX, sales::sql::operatorRights());
        oper.setInt(QStringLiteral("COD_OPERADOR"), session.cod_oper);
        oper.open();
        // An operator without a row gets 0 for both rights, which means fixed prices and no
        // deletion without an authorization. If the query fails, the message is shown and the
        // earlier values remain.
        perm_alt_vend = oper.eof() ? 0 : oper.field(QStringLiteral("PERM_ALT_VEND")).asInt();
        perm_exc_trocar = oper.eof() ? 0 : oper.field(QStringLiteral("PERM_EXC_TROCAR")).asInt();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    const bool precoFixo = perm_alt_vend == 0;
    somenteLeitura(CURR_PRECO, precoFixo);
    somenteLeitura(CURR_PRECOSERV, precoFixo);
    // An order loaded before the window was shown needs its sale to stay open; otherwise whatever
    // an earlier use left in this shared dataset is closed.
    if (!temOrdem_)
        DM->CDS_VENDASMESTRE->close();
    msg_exclusao = kPerguntaExclusao;
    (temOrdem_ ? static_cast<QWidget*>(DBEdit1) : BTN_NOVO)->setFocus();
}

bool TForm_ordem::queryClose()
{
    // An order in edit blocks closing outright; it has to be saved or cancelled first.
    if (emEdicao()) {
        shell::warn(QStringLiteral("Antes de Concluir o pagamento, click no botão SALVAR para confirmar os dados "
                                   "infomados"));
        BTN_SALVAR->setFocus();
        if (shell::session().pesq_tabela == kProdutosOrdem)
            shell::session().pesq_tabela.clear();
        return false;
    }
    // An exchange can be abandoned, but only by an explicit Yes: No is the default answer.
    if (em_troca == 1
        && ui::message(QStringLiteral("Você está em um processo de TROCA. Sair sem Concluir, emplica em não poder dá "
                                      "continuidade ao processo de Troca Automática. Deseja continuar sem Concluir?"),
                       shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes)
        return false;
    return ui::Form::queryClose();
}

void TForm_ordem::formClose()
{
    auto& session = shell::session();
    session.tipo_venda.clear();
    // The session is shared by the program, so only this screen's own search kind is cleared and
    // another screen's is left alone.
    if (session.pesq_tabela == kProdutosOrdem)
        session.pesq_tabela.clear();
    DM->CDS_VENDASMESTRE->close();
    session.clearAuthorization();
}

void TForm_ordem::abrirItens(qint64 numero)
{
    // Each dataset is closed before its parameter changes, so opening it runs the query for the
    // new order. With -1, as for a new order, both come up open and empty, because orders are
    // saved only with numbers from 1 up.
    for (db::ClientDataSet* ds : {CDS_PRODSERV.get(), CDS_SERVICO.get()}) {
        ds->close();
        ds->setParam(QStringLiteral("ORDEM"), numero);
        ds->open();
    }
}

void TForm_ordem::atualizarPagamento()
{
    // Open to payment while the order's sale has not been paid.
    const bool aberta = temOrdem_ && !vendaPaga_;
    // Paid, with its conclusion still to write.
    const bool concluir = temOrdem_ && vendaPaga_ && concluidoCarregado_ != kConcluida;
    // An unpaid order enables all of these; a paid one locks the whole group.
    for (QWidget* w : {static_cast<QWidget*>(btn_pagar), static_cast<QWidget*>(CMB_PAGTO),
                       static_cast<QWidget*>(ED_APOIOPAGARCOM), static_cast<QWidget*>(cmb_garantia),
                       static_cast<QWidget*>(CMB_CONCLUIDO), static_cast<QWidget*>(DATA_CONCLUSAO)})
        w->setEnabled(aberta);
    // This must come after the loop, which has just disabled the button for a paid order. A paid
    // order not yet concluded gets the button alone, so its conclusion can still be written.
    btn_pagar->setEnabled(aberta || concluir);
    if (!temOrdem_)
        LBL_STATUS_PAGTO->setText(QStringLiteral("-"));
    else
        LBL_STATUS_PAGTO->setText(vendaPaga_ ? QStringLiteral("Pago") : QStringLiteral("A Pagar"));
}

// Replaces the screen with a stored order. It returns false when there is no such order, before
// anything but the payment label is touched, and lets database exceptions reach the caller.
bool TForm_ordem::carregarOrdem(qint64 numero)
{
    ui::WaitCursor wait;
    const std::optional<OrderHead> h = readHead(DM->CONEX, numero);
    if (!h) {
        LBL_STATUS_PAGTO->setText(QStringLiteral("-"));
        return false;
    }
    // Any running exchange ends here; recarregar has to save that state beforehand and put it
    // back.
    encerrarTroca();
    Limpar();
    limparEntradaProduto();
    limparEntradaServico();
    mostrarCabecalho(*h);
    abrirItens(numero);
    // Saving and deleting hand this stamp back to the store, so it has to belong to the order just
    // read.
    stamp_ = orderStamp(DM->CONEX, numero);
    temOrdem_ = true;
    nova_ = false;
    conclusaoAlterada_ = false;
    concluidoCarregado_ = h->concluido;

    auto& mestre = *DM->CDS_VENDASMESTRE;
    mestre.close();
    E_COD_VENDA->setText(h->venda > 0 ? QString::number(h->venda) : QString());
    // The paid state is asked of the sale, not taken from the order's own conclusion; the two can
    // differ, and atualizarPagamento handles that case.
    vendaPaga_ = salePaid(DM->CONEX, h->venda);
    QString meio;
    if (h->venda > 0) {
        mestre.setCommandText(sales::lookup::saleMaster());
        mestre.setParam(QStringLiteral("AUTOCOD_VEN"), h->venda);
        mestre.open();
        if (!mestre.isEmpty()) {
            meio = mestre.fieldByName(QStringLiteral("MEIO_PAGTO_VEN"))->asString();
            const qint64 cliente = mestre.fieldByName(QStringLiteral("CODCLI_VEN"))->asInt64();
            if (cliente > 0) {
                db::SqlQuery c(DM->CONEX, sales::lookup::customerOfSale());
                c.setInt(QStringLiteral("COD_CLI"), cliente);
                c.open();
                const auto v = [&c](const char* name) {
                    // A missing customer row gives empty parts, so the session texts keep just
                    // their labels and separators, such as "Bairro: ".
                    return c.eof() ? QString() : c.field(QString::fromLatin1(name)).asString();
                };
                auto& s = shell::session();
                s.entrega_end = v("END_CLI") + QLatin1Char('-') + v("COMPL_CLI");
                s.entrega_bairro = QStringLiteral("Bairro: ") + v("BAIRRO_CLI");
                s.entrega_cidade = QStringLiteral("Cidade: ") + v("CIDADE_CLI") + QLatin1Char('-') + v("ESTADO_CLI");
                s.entrega_contato =
                    QStringLiteral("Contato: ") + v("FONE1_CLI") + QStringLiteral(" - ") + v("FONE2_CLI");
            }
        }
    }
    updating_ = true;
    // Every state other than kAberta selects the second entry and shows the payment means of the
    // sale.
    if (h->concluido != kAberta) {
        ED_APOIOPAGARCOM->setText(meio);
        ED_APOIOPAGARCOM->setVisible(true);
        CMB_CONCLUIDO->setCurrentIndex(1);
    } else {
        CMB_CONCLUIDO->setCurrentIndex(0);
        ED_APOIOPAGARCOM->hide();
    }
    DATA_CONCLUSAO->setDate(h->conclusao);
    escolher(cmb_garantia, h->garantia);
    CMB_PAGTO->setCurrentIndex(-1);
    // The stored percentages and totals, as they were saved.
    IDDESC_PROD->setText(h->descProd > 0 ? base::floatToStr(h->descProd) : QStringLiteral("0"));
    IDDESC_SERV->setText(h->descServ > 0 ? base::floatToStr(h->descServ) : QStringLiteral("0"));
    // The two calls below raise and drop the flag themselves, so it is released here and raised
    // again afterwards.
    updating_ = false;
    atualizarTotaisProdutos();
    atualizarTotaisServicos();
    updating_ = true;
    // The recalculation was needed for subtotals and discounts, but the stored totals win. If the
    // rows and percentage give 90,00 and the order was saved with 89,90, the screen shows 89,90.
    CURR_TOTALPROD->setValue(h->totalProd > 0 ? h->totalProd : 0);
    CURR_TOTALSERV->setValue(h->totalServ > 0 ? h->totalServ : 0);
    updating_ = false;
    atualizarTotalGeral();

    habilitarAreas(true);
    somenteLeitura(DBEdit1, true);
    atualizarPagamento();
    ativa_btn(0, 1);
    return true;
}

void TForm_ordem::recarregar()
{
    // Loading ends an exchange and resets the payment choice, so both are copied first. The
    // product total is copied too, because the load replaces it with the stored one.
    const int troca = em_troca;
    const Currency credito = credito_troca;
    const QString lista = lista_troca;
    const std::vector<qint64> novos = novosNaTroca_;
    const double totalProd = CURR_TOTALPROD->value();
    const int pagamento = CMB_PAGTO->currentIndex();
    carregarOrdem(DBEdit1->text().trimmed().toLongLong());
    // The payment choice returns only while the sale can still be paid.
    if (CMB_PAGTO->isEnabled())
        CMB_PAGTO->setCurrentIndex(pagamento);
    if (troca == 0)
        return;
    em_troca = troca;
    credito_troca = credito;
    lista_troca = lista;
    novosNaTroca_ = novos;
    // The total is put back after the load has written its own, and the general total is then
    // added up again from it.
    CURR_TOTALPROD->setValue(totalProd);
    atualizarTotalGeral();
    Ativa_panel_concluirtroca(true);
}

// --- head ------------------------------------------------------------------------------

void TForm_ordem::DBEdit1Exit()
{
    const QString numero = DBEdit1->text().trimmed();
    // Only a new order can clash, since the number of a stored one is read-only. This is an early
    // notice; BTN_SALVARClick checks again, as another terminal may take the number in between.
    if (!nova_ || numero.isEmpty())
        return;
    try {
        if (numberTaken(DM->CONEX, numero.toLongLong())) {
            ui::message(QStringLiteral("Já existe um Número de Ordem igual a esse informado, favor informe outro!"),
                        QString(), ui::Icon::Error);
            DBEdit1->setFocus();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ordem::DBEdit2Exit()
{
    const QString codigo = DBEdit2->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Code 0 stands for a customer outside the register: the name becomes editable and receives
    // the focus.
    if (codigo == QLatin1String("0")) {
        somenteLeitura(ED_NOMECLI, false);
        ED_NOMECLI->setFocus();
        return;
    }
    somenteLeitura(ED_NOMECLI, true);
    try {
        db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT NOME_CLI, ATIVO_CLI FROM CLIENTES WHERE COD_CLI = :COD_CLI"));
        q.setInt(QStringLiteral("COD_CLI"), codigo.toLongLong());
        q.open();
        // An unknown or inactive customer sends the focus back to the code, and the name shown so
        // far stays as it was.
        if (q.eof()) {
            shell::warn(QStringLiteral("Cliente não existente"));
            DBEdit2->setFocus();
            return;
        }
        if (q.field(QStringLiteral("ATIVO_CLI")).asString() == QLatin1String("N")) {
            shell::warn(
                QStringLiteral("Esse cliente não está ativo no Cadastro de cliente, portanto, não será possível "
                               "efetuar negociação com ele!"));
            DBEdit2->setFocus();
            return;
        }
        ED_NOMECLI->setText(q.field(QStringLiteral("NOME_CLI")).asString());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ordem::pesquisarCliente()
{
    if (!DBEdit2->isEnabled())
        return;
    TForm_pesquisa* search = ensureFormPesquisa();
    // These two session values tell the search window what to list and for which screen, so they
    // must be set before it opens. The chosen row comes back through the subscription made in the
    // constructor.
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::ORDEMSERVICO;
    ui::showModal(search);
}

// --- buttons ---------------------------------------------------------------------------

void TForm_ordem::BTN_NOVOClick()
{
    // Qt blocks clicks on a disabled button but not direct calls of this method, so the state is
    // tested here as well.
    if (!BTN_NOVO->isEnabled())
        return;
    encerrarTroca();
    Limpar();
    limparEntradaProduto();
    limparEntradaServico();
    OrderHead h;
    h.abertura = QDate::currentDate();
    mostrarCabecalho(h);
    updating_ = true;
    DBC_VISITA->setCurrentIndex(0);
    DBC_MARCA->setCurrentIndex(-1);
    DBC_MARCA->setEditText(QString());
    CMB_CONCLUIDO->setCurrentIndex(0);
    DATA_CONCLUSAO->clear();
    cmb_garantia->setCurrentIndex(-1);
    CMB_PAGTO->setCurrentIndex(-1);
    ED_APOIOPAGARCOM->clear();
    ED_APOIOPAGARCOM->hide();
    E_COD_VENDA->clear();
    updating_ = false;
    try {
        abrirItens(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    DM->CDS_VENDASMESTRE->close();
    // A new order counts as an order on screen although nothing is stored yet; nova_ marks the
    // difference. Its stamp is empty because there is no stored state to compare with.
    temOrdem_ = true;
    nova_ = true;
    vendaPaga_ = false;
    stamp_.clear();
    concluidoCarregado_ = kAberta;
    conclusaoAlterada_ = false;
    habilitarAreas(true);
    somenteLeitura(DBEdit1, false);
    atualizarTotaisProdutos();
    atualizarTotaisServicos();
    atualizarPagamento();
    // A new order starts in edit mode, so it can only be saved or cancelled from here.
    ativa_btn(1, 0);
    DBEdit1->setFocus();
}

void TForm_ordem::BTN_SALVARClick()
{
    if (!emEdicao())
        return;
    const OrderHead h = cabecalho();
    // Text that is no number reads as 0 and is refused here, as is anything above 2147483647, the
    // largest signed 32-bit integer.
    if (h.numero <= 0 || h.numero > 2147483647) {
        shell::warn(QStringLiteral("Favor informe o Número da Ordem de Serviço!"));
        DBEdit1->setFocus();
        return;
    }
    if (!h.abertura.isValid()) {
        shell::warn(QStringLiteral("Favor informe a Data de Abertura da Ordem de Serviço!"));
        Data_abertura->setFocus();
        return;
    }
    try {
        if (nova_ && numberTaken(DM->CONEX, h.numero)) {
            ui::message(QStringLiteral("Já existe um Número de Ordem igual a esse informado, favor informe outro!"),
                        QString(), ui::Icon::Error);
            DBEdit1->setFocus();
            return;
        }
        OrderSave save{h, produtos(), servicos(), stamp_, shell::session().cod_oper, std::nullopt};
        // The conclusion goes along only if it was changed and the sale is unpaid; otherwise it
        // stays empty in the save. Date and warranty are filled only for a concluded order, so
        // reopening one sends both blank.
        if (conclusaoAlterada_ && !vendaPaga_)
            save.conclusao = Conclusion{h.concluido, h.concluido == kConcluida ? DATA_CONCLUSAO->date() : QDate(),
                                        h.concluido == kConcluida ? h.garantia : QString()};
        StoreResult r;
        {
            // The inner block ends the wait cursor before any message appears. The grids are
            // disabled so that rows cannot be changed while they are being stored.
            ui::WaitCursor wait;
            DBGrid1->setEnabled(false);
            DBGrid2->setEnabled(false);
            r = saveOrder(DM->CONEX, save);
            // The product grid returns to what the order type allows, not simply to enabled.
            DBGrid1->setEnabled(DBComboBox1->currentText() != kSomenteServicos);
            DBGrid2->setEnabled(true);
        }
        // On a change by another terminal nothing was written: the typing stays for the operator to redo.
        if (recusado(r))
            return;
        // Reading the order again brings the stored rows and a new stamp, which the next save
        // needs; a running exchange survives the reload.
        recarregar();
        shell::tell(QStringLiteral("Ordem de Serviço gravada com sucesso!"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ordem::BTN_CANCELARClick()
{
    if (!emEdicao())
        return;
    const qint64 numero = DBEdit1->text().trimmed().toLongLong();
    try {
        // Cancelling a stored order means reading it again. A new order, one that no longer exists
        // or one that fails to load leads to the empty screen instead.
        if (!nova_ && carregarOrdem(numero))
            return;
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    semOrdem();
    BTN_NOVO->setFocus();
}

void TForm_ordem::semOrdem()
{
    encerrarTroca();
    Limpar();
    updating_ = true;
    E_COD_VENDA->clear();
    CMB_PAGTO->setCurrentIndex(-1);
    CMB_CONCLUIDO->setCurrentIndex(0);
    DATA_CONCLUSAO->clear();
    cmb_garantia->setCurrentIndex(-1);
    ED_APOIOPAGARCOM->clear();
    ED_APOIOPAGARCOM->hide();
    ComboBox1->setCurrentIndex(-1);
    cod_tecnico.clear();
    comissao_tecnico.clear();
    updating_ = false;
    limparEntradaProduto();
    limparEntradaServico();
    mostrarCabecalho({});
    // The items are emptied before the totals are refreshed below, so those come out as zero.
    abrirItens(-1);
    // The flags change before the payment area and the buttons are refreshed, because both are
    // derived from them.
    temOrdem_ = false;
    nova_ = false;
    vendaPaga_ = false;
    stamp_.clear();
    atualizarTotaisProdutos();
    atualizarTotaisServicos();
    atualizarPagamento();
    habilitarAreas(false);
    ativa_btn(0, 1);
}

void TForm_ordem::BTN_EXCLUIRClick()
{
    if (!BTN_EXCLUIR->isEnabled() || nova_ || !temOrdem_)
        return;
    if (vendaPaga_) {
        shell::warn(QStringLiteral("Esta Ordem de Serviço já foi Paga. Não será possível excluí-la!"));
        return;
    }
    // Either the operator's own right or an authorization held in the session is enough.
    if (perm_exc_trocar == 0 && shell::session().aut_exclusao == 0) {
        shell::warn(QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja realmente excluir essa Ordem de Serviço? Os produtos voltarão ao estoque."),
                     shell::identity::caption))
        return;
    const qint64 numero = DBEdit1->text().trimmed().toLongLong();
    StoreResult r;
    try {
        ui::WaitCursor wait;
        r = deleteOrder(DM->CONEX, numero, stamp_);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    if (recusado(r))
        return;
    // The deletion is logged only once the store has accepted it, and only when monitoring is
    // switched on.
    if (shell::settings().monitora == 1)
        DM->GravarMonit(QStringLiteral("EXCLUIRAM A ORDEM DE SERVIÇO Nº ") + QString::number(numero),
                        shell::session().cod_oper);
    BTN_SALVAR->setEnabled(true); // lets the cancel clear the screen
    // Marking the order as new makes the cancel skip the reload, which would look for the order
    // just deleted.
    nova_ = true;
    BTN_CANCELARClick();
    shell::tell(QStringLiteral("Ordem de Serviço excluída com sucesso!"));
}

void TForm_ordem::BTN_LOCALIZARClick()
{
    if (!BTN_LOCALIZAR->isEnabled())
        return;
    localizarOrdem(this);
}

void TForm_ordem::BTN_CHECKLISTClick()
{
    if (emEdicao()) {
        shell::warn(QStringLiteral("Você está com uma ORDEM DE SERVIÇO EM EDIÇÃO!\n\nSalve-a para depois gerar o CHECK "
                                   "LIST!"));
        return;
    }
    if (!temOrdem_ || nova_)
        return;
    const qint64 numero = DBEdit1->text().trimmed().toLongLong();
    QString tipo;
    try {
        // The type is read from the stored order, as the screen does not hold it; if the order is
        // not found, it stays empty.
        if (const auto h = readHead(DM->CONEX, numero))
            tipo = h->checklist;
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    TForm_checklist checklist(this);
    checklist.abrirDaOrdem(numero, DBEdit2->text().trimmed().toLongLong(), tipo);
    ui::showModal(&checklist);
    // The checklist type is stored with the order: the stamp follows.
    try {
        stamp_ = orderStamp(DM->CONEX, numero);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ordem::UpDown1Click()
{
    if (updating_)
        return;
    // Value 1 shows bar codes in the first grid column and any other value shows product codes.
    // The choice is kept in the session, so the next opening starts with it.
    const bool barra = UpDown1->value() == 1;
    shell::session().modo_codigo = barra ? 1 : 2;
    DBGrid1->setColumnField(0, barra ? QStringLiteral("CODBARRA_VD") : QStringLiteral("CODPROD_VD"),
                            barra ? QStringLiteral("CÓD.BARRA") : QStringLiteral("CÓDIGO"));
}

namespace sales::services {

void abrirOrdemServico(QWidget* parent)
{
    // The window lives on the stack, so it is destroyed, along with its pick subscriptions, when
    // the modal call returns.
    TForm_ordem window(parent);
    ui::showModal(&window);
}

} // namespace sales::services
