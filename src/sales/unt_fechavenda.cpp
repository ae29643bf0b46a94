/*
 * Closes a sale: gathers the customer, the seller and the amounts for one means of payment, checks
 * them and passes the window to the hook registered in concluirVenda. The constructor works out
 * the total and the means from the hand-over and builds the panel of that means alone, so widgets
 * of the other means stay null; the customer fields are made on demand. While the operator types,
 * change and exit handlers derive the remaining amounts from total_venda. Btn_concluirClick runs
 * the refusal rules in order, the payment check leaves its results in members, and closedSale
 * packs these for the writer. The instalments live in the shared dataset DM->CDS_PAR_VENDAS, the
 * cheques in a window created on first use.
 */
#include "sales/unt_fechavenda.h"

#include "data/unt_mod.h"
#include "ledger/instalment_plan.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/ui/caption_label.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/wait_cursor.h"
#include "registers/customers/unt_cliente.h"
#include "registers/staff/unt_eliminar.h"
#include "sales/closing_sql.h"
#include "sales/exchange.h"
#include "sales/seller.h"
#include "sales/unt_form_troco.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_infochq.h"
#include "shell/authorization_door.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_pesquisa.h"
#include "shell/window_openers.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using base::Currency;

namespace {

// These texts are compared with forma_pagto to pick the panel, so they must match the means in the
// hand-over letter for letter, accents included. kCheque also serves as the first entry of the
// lists for part 1.
const QString kDinheiro = QStringLiteral("Dinheiro");
const QString kCrediario = QStringLiteral("Crediário");
const QString kCartao = QStringLiteral("Cartão");
const QString kCheque = QStringLiteral("Cheque");
const QString kRotativo = QStringLiteral("Cred-Rotativo");
const QString kMultiplos = QStringLiteral("Multiplos Pagto");
const QString kVale = QStringLiteral("Vale Compra");

// Entry 0 is "DB", followed by "1" to "18". The payment checks store "DB" as "-1" in a card part,
// and cadastrarCheque refuses it as a number of cheques.
QStringList parcelasCartao()
{
    QStringList items{QStringLiteral("DB")};
    for (int i = 1; i <= 18; ++i)
        items << QString::number(i);
    return items;
}

// A font set on the widget looks the same as a style sheet's and spares the
// style sheet's polishing and painting.
void emphasize(QWidget* widget, int pointSize = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
}

// The title spans four columns because addRow lays out two label and field pairs per row. Without
// a title row 0 stays free, which the customer panel uses for its own cells.
QFrame* panel(QWidget* parent, const QString& title)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(frame);
    if (!title.isEmpty()) {
        auto* caption = new ui::CaptionLabel(title, frame);
        emphasize(caption);
        layout->addWidget(caption, 0, 0, 1, 4);
    }
    return frame;
}

// Column 0 opens a new row and column 1 joins the last one, so the column 0 call must come first.
// Under a title in row 0, rowCount() is 1: the first field goes to row 1, cells 0 and 1; a
// following column 1 call computes 2 - 1 and lands in row 1, cells 2 and 3.
void addRow(QFrame* frame, const QString& label, QWidget* field, int column = 0)
{
    // The cast is unchecked: it holds for frames made by panel(), which gives them a grid layout.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    const int row = column == 0 ? grid->rowCount() : grid->rowCount() - 1;
    grid->addWidget(new ui::CaptionLabel(label, frame), row, column * 2);
    grid->addWidget(field, row, column * 2 + 1);
}

ui::CurrencyEdit* amount(QWidget* parent, bool readOnly = false)
{
    auto* edit = new ui::CurrencyEdit(parent);
    edit->setReadOnly(readOnly);
    return edit;
}

QComboBox* list(QWidget* parent, const QStringList& items = {})
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    // Qt selects the first item put into an empty combo box. Going back to -1 lets chosen() tell
    // an untouched list from a real choice of the first entry.
    combo->setCurrentIndex(-1);
    return combo;
}

// One validator for the code fields of every closing: a validator compiles
// its pattern on its first check, and it lives as long as the application.
const QValidator* digitsAndComma()
{
    // The pattern lets commas and an empty text through, so code that reads these fields still has
    // to cope with a text that is no whole number, as CODCLI_GERALExit does.
    static const auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), QCoreApplication::instance());
    return validator;
}

// An entry with a blank caption counts as nothing chosen, the same as index -1.
bool chosen(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 && !combo->currentText().isEmpty();
}

} // namespace

// One hook serves every closing. It is a function-local static, so it exists at its first use
// whatever the order of static initialization, and it is returned by reference so that the
// registering code can assign to it. While it is empty, Concluir does no more than run the checks.
std::function<void(TForm_fechaVenda&)>& TForm_fechaVenda::concluirVenda()
{
    static std::function<void(TForm_fechaVenda&)> hook;
    return hook;
}

// The order of the steps matters. The customer panel comes first because the customer fields are
// placed inside it; forma_pagto must be final, including the exchange's own means, before
// painelCompleto and buildPaymentPanel read it; the buttons come last so that they sit below the
// panel and can be reached from its fields.
TForm_fechaVenda::TForm_fechaVenda(const sales::ClosingHandOver& h, QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_fechaVenda"));
    setCaption(QStringLiteral("QUIRANOVA - Sistema Comercial - Vendas"));
    buildCustomerPanel();

    auto& session = shell::session();
    // Starts at 0 for each closing; showPaymentPanel or F11 sets it to 1 when the complete panel
    // opens.
    session.venda_completa = 0;
    const bool produtos = session.tipo_venda == QStringLiteral("Produtos");
    atacado = h.atacado;
    desconto_digitado = h.ind_desconto;
    if (produtos) {
        sub_total = h.sub_total;
        vlr_desconto = h.vlr_desconto;
        double percent = 0;
        // A text that is no number is not reported here. The raw text stays in desconto_digitado,
        // and Btn_concluirClick parses it again and lets handOverRefusal decide.
        closing::typedNumber(h.ind_desconto, &percent);
        ind_desconto = percent;
    } else {
        sub_total = h.sub_total;
        total_servicos = h.total_servicos;
        vlr_desconto = h.vlr_desconto;
        // The customer fields are null until this call, so it has to come before the two texts are
        // set.
        buildCustomerFields();
        CODCLI_GERAL->setText(h.cliente);
        ED_CLIENTE->setText(h.nome_cliente);
    }
    double code = 0;
    // A whole number is required: 12 is taken, 12.5 is not. A bad code raises no error here; the
    // flag makes Btn_concluirClick refuse the sale.
    if (closing::typedNumber(h.cod_venda, &code) && code == std::trunc(code))
        cod_venda = static_cast<qint64>(code);
    else
        codigo_invalido = true;
    total_venda = Currency::fromDouble(h.total);
    // Drops the first two characters, so what follows them must be exactly one of the names above.
    // A text of two characters or fewer leaves this empty, and then no payment panel is built.
    forma_pagto = h.pagamento.mid(2);
    em_troca = h.em_troca;
    if (em_troca) {
        setCaption(QStringLiteral("QUIRANOVA - Sistema Comercial - TROCA"));
        // Replaces the total set above by what the exchange rule makes of the sale and the credit.
        // The payment panels and the checks work from this figure.
        total_venda = sales::troca::saldoAPagar(Currency::fromDouble(h.total), Currency::fromDouble(h.credito_troca));
        buildCustomerFields();
        CODCLI_GERAL->setText(h.cliente_troca);
        ED_CLIENTE->setText(h.nome_cliente_troca);
        ed_pedido->setText(h.pedido_troca);
        COD_VENDEDOR->setText(h.vendedor_troca);
        // An empty hand-over payment gave an empty forma_pagto above, so the exchange supplies its
        // own means.
        if (h.pagamento.isEmpty())
            forma_pagto = h.meio_pagto_troca;
        // Setting the text does not leave the field, so the exit handler would not run. The direct
        // call loads the seller's name, discount limit and commissions.
        Pesquisa_vendedor();
    }
    // The customer fields are built when the customer panel opens: a cash
    // sale at the point of sale mostly never opens it (F11).
    const bool completo = painelCompleto();
    if (completo)
        buildCustomerFields();
    // Only the sale's payment panel is built, and it is never hidden: the
    // dialog lays it out once, with itself. Panels shown or hidden later
    // would each be laid out again.
    buildPaymentPanel();
    buildButtons();
    LBL_MEIOPAGTO->setText(forma_pagto);
    if (completo) {
        Panel_completo->show();
        LBL_F11->hide();
    }

    keys().map(QKeyCombination(Qt::Key_F1), [] { shell::openHelp(); });
    keys().map(QKeyCombination(Qt::Key_F2), Btn_cancelar);
    keys().map(QKeyCombination(Qt::Key_F8), Btn_concluir);
    keys().map(QKeyCombination(Qt::Key_F11), [this] { alternarPainelCompleto(); });
    keys().map(QKeyCombination(Qt::Key_F6), [this] { abrirTroco(); });
    keys().map(QKeyCombination(Qt::Key_F9), [this] { sales::abrirEnderecoEntrega(this); });
    keys().map(QKeyCombination(Qt::CTRL, Qt::Key_F5), [] { shell::openTemporaryAuthorization(); });
    // F7 has two entries told apart by the focus. The pointers are tested at each key press
    // because the customer fields may be created after this mapping.
    keys().map(
        QKeyCombination(Qt::Key_F7), [this] { pesquisarCliente(); },
        [this] { return CODCLI_GERAL && CODCLI_GERAL->hasFocus(); });
    keys().map(
        QKeyCombination(Qt::Key_F7), [this] { pesquisarVendedor(); },
        [this] { return COD_VENDEDOR && COD_VENDEDOR->hasFocus(); });

    // The search window answers through a tag, not a return value. Writing the code does not
    // trigger the exit handler, so it is called here to load the customer's record.
    subscriptions_.push_back(shell::pick::subscribe(shell::pick::customerTag(shell::pick::origin::FECHARVENDA),
                                                    [this](const shell::pick::PickedRow& row) {
                                                        buildCustomerFields();
                                                        CODCLI_GERAL->setText(row.value(QStringLiteral("COD_CLI")));
                                                        CODCLI_GERALExit();
                                                    }));
    // The row brings only the code and the name. The discount limit and commissions are read when
    // the operator leaves COD_VENDEDOR, which is why the focus is put there.
    subscriptions_.push_back(shell::pick::subscribe(
        shell::pick::Tag{pesq_funcionario::FORM_VENDAS, {}}, [this](const shell::pick::PickedRow& row) {
            buildCustomerFields();
            COD_VENDEDOR->setText(row.value(QStringLiteral("AUTCOD_VDD")));
            LBL_NOMEVENDEDOR->setText(row.value(QStringLiteral("NOME_VDD")));
            COD_VENDEDOR->setFocus();
        }));
}

TForm_fechaVenda::~TForm_fechaVenda() = default;

// Installs the window's vertical layout, to which addPanel and buildButtons later cast, so it must
// run before them. Panel_completo is left an empty hidden frame until buildCustomerFields fills
// it.
void TForm_fechaVenda::buildCustomerPanel()
{
    auto* layout = new QVBoxLayout(this);
    LBL_MEIOPAGTO = new ui::CaptionLabel(this);
    emphasize(LBL_MEIOPAGTO, 16);
    layout->addWidget(LBL_MEIOPAGTO);

    Panel_completo = panel(this, QString());
    Panel_completo->hide(); // until the payment form says whether it opens
    layout->addWidget(Panel_completo);
    LBL_F11 = new ui::CaptionLabel(QStringLiteral("F11 - Ativa painel para Vendas Completa"), this);
    layout->addWidget(LBL_F11);
}

// Works once: CODCLI_GERAL doubles as the mark that the fields exist, and a second call returns at
// once. Code that needs the fields calls this first, while code that can do without them tests the
// pointer.
void TForm_fechaVenda::buildCustomerFields()
{
    if (CODCLI_GERAL)
        return;
    CODCLI_GERAL = new QLineEdit(Panel_completo);
    CODCLI_GERAL->setValidator(digitsAndComma());
    BTN_PESQ_CLIENTE = new QPushButton(QStringLiteral("..."), Panel_completo);
    BTN_PESQ_CLIENTE->setToolTip(QStringLiteral("Pesquisar Cliente"));
    ED_CLIENTE = new QLineEdit(Panel_completo);
    CRED_SALDO_CRED = amount(Panel_completo, true);
    ed_pedido = new QLineEdit(Panel_completo);
    DATA_VENDA = new ui::DateEdit(Panel_completo);
    COD_VENDEDOR = new QLineEdit(Panel_completo);
    COD_VENDEDOR->setValidator(digitsAndComma());
    BTN_PESQ_VENDEDOR = new QPushButton(QStringLiteral("..."), Panel_completo);
    BTN_PESQ_VENDEDOR->setToolTip(QStringLiteral("Pesquisar Vendedor"));
    LBL_NOMEVENDEDOR = new QLabel(Panel_completo);
    // Search buttons are for the mouse (F7 searches): Enter passes them by.
    for (QPushButton* b : {BTN_PESQ_CLIENTE, BTN_PESQ_VENDEDOR}) {
        b->setFixedWidth(32);
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit* e : {CODCLI_GERAL, ed_pedido, COD_VENDEDOR})
        e->setMinimumWidth(80);
    ED_CLIENTE->setMinimumWidth(220);
    auto* grid = static_cast<QGridLayout*>(Panel_completo->layout());
    grid->addWidget(new ui::CaptionLabel(QStringLiteral("Código:"), Panel_completo), 0, 0);
    grid->addWidget(CODCLI_GERAL, 0, 1);
    grid->addWidget(BTN_PESQ_CLIENTE, 0, 2);
    grid->addWidget(new ui::CaptionLabel(QStringLiteral("Cliente:"), Panel_completo), 0, 3);
    grid->addWidget(ED_CLIENTE, 0, 4);
    grid->addWidget(new ui::CaptionLabel(QStringLiteral("Crédito Disponível:"), Panel_completo), 0, 5);
    grid->addWidget(CRED_SALDO_CRED, 0, 6);
    grid->addWidget(new ui::CaptionLabel(QStringLiteral("Nº Pedido:"), Panel_completo), 1, 0);
    grid->addWidget(ed_pedido, 1, 1);
    grid->addWidget(new ui::CaptionLabel(QStringLiteral("Data:"), Panel_completo), 1, 3);
    grid->addWidget(DATA_VENDA, 1, 4);
    grid->addWidget(new ui::CaptionLabel(QStringLiteral("Vendedor:"), Panel_completo), 2, 0);
    grid->addWidget(COD_VENDEDOR, 2, 1);
    grid->addWidget(BTN_PESQ_VENDEDOR, 2, 2);
    grid->addWidget(LBL_NOMEVENDEDOR, 2, 3, 1, 2);
    auto* dicas = new QPushButton(QStringLiteral("( ? ) Dicas..."), Panel_completo);
    dicas->setFlat(true);
    dicas->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(dicas, 2, 6);
    // What Concluir wrote in the codes while the fields were not there.
    CODCLI_GERAL->setText(codigoClienteSemCampo_);
    COD_VENDEDOR->setText(codigoVendedorSemCampo_);

    connect(BTN_PESQ_CLIENTE, &QPushButton::clicked, this, [this] { pesquisarCliente(); });
    connect(BTN_PESQ_VENDEDOR, &QPushButton::clicked, this, [this] { pesquisarVendedor(); });
    connect(dicas, &QPushButton::clicked, this, [] {
        ui::message(QStringLiteral("Código 0 (zero) permite digitar o nome de um cliente não cadastrado.\n"
                                   "Nº do pedido vazio: o sistema numera o pedido.\n"
                                   "Data vazia: a venda é feita com a data de hoje.\n"
                                   "O vendedor é opcional, a não ser que o sistema tenha sido configurado para "
                                   "exigí-lo.\n"
                                   "Cliente sem limite de crédito mostra 0 (zero) de crédito disponível."),
                    QStringLiteral("QUIRANOVA - Dicas"), ui::Icon::Information);
    });
    ui::onExit(CODCLI_GERAL, [this] { CODCLI_GERALExit(); });
    ui::onExit(COD_VENDEDOR, [this] { COD_VENDEDORExit(); });
    // textEdited reports typing and not setText, so names filled in by a lookup pass. With a blank
    // code or 0 the name is free; with another code the edit is undone, since the name belongs to
    // the registered customer.
    connect(ED_CLIENTE, &QLineEdit::textEdited, this, [this](const QString&) {
        const QString code = CODCLI_GERAL->text().trimmed();
        if (code.isEmpty() || code == QStringLiteral("0"))
            return;
        ED_CLIENTE->undo();
        warn(QStringLiteral("Não é permitdo digitar nome de cliente quando se informou um Código. Se não é um "
                            "cliente cadastrado e Deseja apenas informar o Nome para vendas à vista, Cartão ou "
                            "Cheque, Digite no código o número 0 ( ZERO "),
             CODCLI_GERAL);
    });
    // The voucher panel's one amount is read-only, so Enter goes straight to Concluir there. With
    // the other means it moves to the next field.
    keys().onEnter(COD_VENDEDOR, [this] {
        if (showing(Panel_vale))
            Btn_concluir->setFocus();
        else
            focusNextChild();
    });
}

// A means that matches none of these builds nothing. shownPanel then returns null, the focus goes
// to Concluir and checkPayment has nothing to refuse.
void TForm_fechaVenda::buildPaymentPanel()
{
    if (forma_pagto == kDinheiro)
        buildCashPanels();
    else if (forma_pagto == kCartao)
        buildCardPanel();
    else if (forma_pagto == kCheque)
        buildChequePanel();
    else if (forma_pagto == kCrediario)
        buildCrediarioPanel();
    else if (forma_pagto == kMultiplos)
        buildMultiplePanel();
    else if (forma_pagto == kRotativo)
        buildRotatingPanel();
    else if (forma_pagto == kVale)
        buildVoucherPanel();
}

void TForm_fechaVenda::addPanel(QFrame* frame)
{
    static_cast<QVBoxLayout*>(layout())->addWidget(frame);
}

void TForm_fechaVenda::buildCashPanels()
{
    Panel_din_avista = panel(this, QStringLiteral("PAGAMENTO EM DINHEIRO"));
    C_DINHEIRO = amount(Panel_din_avista);
    addRow(Panel_din_avista, QStringLiteral("Valor em Dinheiro:"), C_DINHEIRO);
    Panel_TROCO = panel(this, QStringLiteral("TROCO"));
    C_RECEBIDO = amount(Panel_TROCO);
    C_TROCO = amount(Panel_TROCO, true);
    addRow(Panel_TROCO, QStringLiteral("Recebido:"), C_RECEBIDO);
    addRow(Panel_TROCO, QStringLiteral("Troco:"), C_TROCO, 1);
    addPanel(Panel_din_avista);
    addPanel(Panel_TROCO);
    connect(C_RECEBIDO, &ui::CurrencyEdit::valueChanged, this, [this] { C_RECEBIDOChange(); });
    // Enter goes from the cash amount to the amount received. The next step, to Concluir, is set
    // in buildButtons because that button does not exist yet.
    keys().enterGoesTo(C_DINHEIRO, C_RECEBIDO);
}

// The amount on the card is read-only since it is derived from the total less the entry.
// cmb_cartao stays empty until fillCardLists runs on the first show.
void TForm_fechaVenda::buildCardPanel()
{
    Panel_Cartao = panel(this, QStringLiteral("PAGAMENTO COM CARTÃO"));
    c_entrada_cartao = amount(Panel_Cartao);
    C_VALORCARTAO = amount(Panel_Cartao, true);
    cmb_cartao = list(Panel_Cartao);
    CMB_PAR_CARTAO = list(Panel_Cartao, parcelasCartao());
    CurrencyEdit10 = amount(Panel_Cartao, true);
    Label27 = new QLabel(Panel_Cartao);
    LBL_DEBITO = new ui::CaptionLabel(QStringLiteral("Cartão de Débito"), Panel_Cartao);
    LBL_DEBITO->hide();
    LBL_DISTRIBUICAO = new ui::CaptionLabel(QStringLiteral("Escolha a Distribuição dos pagamentos"), Panel_Cartao);
    addRow(Panel_Cartao, QStringLiteral("Entrada:"), c_entrada_cartao);
    addRow(Panel_Cartao, QStringLiteral("Valor no Cartão:"), C_VALORCARTAO, 1);
    addRow(Panel_Cartao, QStringLiteral("Cartão:"), cmb_cartao);
    addRow(Panel_Cartao, QStringLiteral("Parcelas:"), CMB_PAR_CARTAO, 1);
    addRow(Panel_Cartao, QStringLiteral("Parcela:"), CurrencyEdit10);
    addRow(Panel_Cartao, QString(), Label27, 1);
    addRow(Panel_Cartao, QString(), LBL_DEBITO);
    addRow(Panel_Cartao, QString(), LBL_DISTRIBUICAO, 1);
    addPanel(Panel_Cartao);
    connect(c_entrada_cartao, &ui::CurrencyEdit::valueChanged, this, [this] { c_entrada_cartaoChange(); });
    connect(CMB_PAR_CARTAO, &QComboBox::activated, this, [this] { CMB_PAR_CARTAOSelect(); });
}

// The count runs from 1 to 18 without the "DB" entry of the card lists. The 0 passed to
// cadastrarCheque stands for this panel and selects its list, its amount and where the focus goes
// afterwards.
void TForm_fechaVenda::buildChequePanel()
{
    Panel_cheque = panel(this, QStringLiteral("PAGAMENTO COM CHEQUE"));
    c_entrada_cheque = amount(Panel_cheque);
    VALOR_CHEQ = amount(Panel_cheque, true);
    QStringList folhas;
    for (int i = 1; i <= 18; ++i)
        folhas << QString::number(i);
    CMB_PAR_CHEQUE = list(Panel_cheque, folhas);
    CurrencyEdit12 = amount(Panel_cheque, true);
    Label39 = new QLabel(Panel_cheque);
    BTN_CHEQUE = new QPushButton(QStringLiteral("&Cadastrar Cheque"), Panel_cheque);
    addRow(Panel_cheque, QStringLiteral("Entrada:"), c_entrada_cheque);
    addRow(Panel_cheque, QStringLiteral("Valor em Cheque:"), VALOR_CHEQ, 1);
    addRow(Panel_cheque, QStringLiteral("Nº de Cheques:"), CMB_PAR_CHEQUE);
    addRow(Panel_cheque, QStringLiteral("Cada:"), CurrencyEdit12, 1);
    addRow(Panel_cheque, QString(), Label39);
    addRow(Panel_cheque, QString(), BTN_CHEQUE, 1);
    addPanel(Panel_cheque);
    connect(c_entrada_cheque, &ui::CurrencyEdit::valueChanged, this, [this] { c_entrada_chequeChange(); });
    connect(CMB_PAR_CHEQUE, &QComboBox::activated, this, [this] { CMB_PAR_CHEQUESelect(); });
    connect(BTN_CHEQUE, &QPushButton::clicked, this, [this] { cadastrarCheque(0); });
}

// Edit_total is the share of the sale put on crediário, and the three parts below it take the
// remainder. A cheque is possible in part 1 alone, which is why only its list begins with kCheque;
// the card names are appended behind it later.
void TForm_fechaVenda::buildCrediarioPanel()
{
    Panel_crediario = panel(this, QStringLiteral("CREDIÁRIO"));
    Edit_total = amount(Panel_crediario);
    Edit_vlrent = amount(Panel_crediario);
    QStringList parcelas;
    for (int i = 1; i <= 24; ++i)
        parcelas << QString::number(i);
    CMB_PARC_CRED = list(Panel_crediario, parcelas);
    Edit_vlrparc1 = amount(Panel_crediario);
    Edit_vlrparc = amount(Panel_crediario, true);
    CMB_INTERVALO = list(Panel_crediario, ledger::intervals());
    CMB_INTERVALO->setCurrentText(ledger::kMonthly);
    DateEdit2 = new ui::DateEdit(Panel_crediario);
    img_calc_parc2 = new QPushButton(QStringLiteral("Incluir Parcelas"), Panel_crediario);
    img_calc_parc2->setToolTip(QStringLiteral("Incluir Parcelas"));
    addRow(Panel_crediario, QStringLiteral("* Total p/ o Crediário:"), Edit_total);
    addRow(Panel_crediario, QStringLiteral("Entrada:"), Edit_vlrent, 1);
    addRow(Panel_crediario, QStringLiteral("Resto Parcelar p/:"), CMB_PARC_CRED);
    addRow(Panel_crediario, QStringLiteral("1ª Parc.:"), Edit_vlrparc1, 1);
    addRow(Panel_crediario, QStringLiteral("Demais:"), Edit_vlrparc);
    addRow(Panel_crediario, QStringLiteral("Intervalo:"), CMB_INTERVALO, 1);
    addRow(Panel_crediario, QStringLiteral("1ª Vence:"), DateEdit2);
    addRow(Panel_crediario, QString(), img_calc_parc2, 1);
    QStringList cartoesCred{kCheque};
    for (int i = 0; i < 3; ++i) {
        C_VLR_RESTO[i] = amount(Panel_crediario);
        Cmb_cartao[i] = list(Panel_crediario, i == 0 ? cartoesCred : QStringList{});
        CMB_PARC[i] = list(Panel_crediario, parcelasCartao());
        addRow(Panel_crediario, QStringLiteral("Parte %1:").arg(i + 1), C_VLR_RESTO[i]);
        auto* row = new QWidget(Panel_crediario);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Cmb_cartao[i], 1);
        h->addWidget(CMB_PARC[i]);
        addRow(Panel_crediario, QStringLiteral("Cartão / Parcelas:"), row, 1);
    }
    BTN_CHEQUE_CRED = new QPushButton(QStringLiteral("Cadastrar Cheque"), Panel_crediario);
    BTN_CHEQUE_CRED->hide();
    addRow(Panel_crediario, QString(), BTN_CHEQUE_CRED);
    // The plan is kept in the data module, not in this window: Calcular_parcelas writes it, the
    // grid displays it, and planoGerado and closedSale read it back.
    DS_PAR_VENDAS = new ui::DataSource(DM->CDS_PAR_VENDAS.get(), this);
    DBGrid2 = new ui::DBGrid(Panel_crediario);
    DBGrid2->setColumns({{QStringLiteral("N_PARC"), QStringLiteral("Nº PARC")},
                         {QStringLiteral("DESCR_REC"), QStringLiteral("DESCRIÇÃO")},
                         {QStringLiteral("VLR_REC"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00")},
                         {QStringLiteral("VENC_REC"), QStringLiteral("VENCTO")}});
    DBGrid2->setDataSource(DS_PAR_VENDAS);
    DBGrid2->setRowSelect(true);
    DBGrid2->setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        if (cell.gridColumn().field != QStringLiteral("VENC_REC"))
            return;
        style.foreground = QColor(Qt::red);
        QFont bold;
        bold.setBold(true);
        style.font = bold;
    });
    DBGrid2->setMinimumHeight(120);
    static_cast<QGridLayout*>(Panel_crediario->layout())
        ->addWidget(DBGrid2, static_cast<QGridLayout*>(Panel_crediario->layout())->rowCount(), 0, 1, 4);
    // Stays hidden until IncluirParcelas finds that the first due date was adjusted and needs the
    // operator's choice of day.
    Panel_ajustedata = panel(Panel_crediario, QStringLiteral("AJUSTE DE DATAS"));
    Panel_ajustedata->hide();
    LBL_DATA_AJUSTE = new QLabel(Panel_ajustedata);
    auto* texto =
        new ui::CaptionLabel(QStringLiteral("A partir do 2º mês, deseja continuar com os vencimentos no mesmo dia  "
                                            "(       ) ou deseja alterar para um dia posterior? Caso queira para "
                                            "posterior, escolha o proximo dia do 2º mês de pagamento, senão, apenas "
                                            "click em Concluir"),
                             Panel_ajustedata);
    texto->setWordWrap(true);
    ComboBox1 = list(Panel_ajustedata);
    BTN_CONCLUIR_AJUSTE = new QPushButton(QStringLiteral("CONCLUIR..."), Panel_ajustedata);
    BTN_CANCELAR_AJUSTE = new QPushButton(QStringLiteral("CANCELAR"), Panel_ajustedata);
    auto* ajusteGrid = static_cast<QGridLayout*>(Panel_ajustedata->layout());
    ajusteGrid->addWidget(texto, 1, 0, 1, 4);
    ajusteGrid->addWidget(LBL_DATA_AJUSTE, 2, 0);
    ajusteGrid->addWidget(ComboBox1, 2, 1);
    ajusteGrid->addWidget(BTN_CONCLUIR_AJUSTE, 2, 2);
    ajusteGrid->addWidget(BTN_CANCELAR_AJUSTE, 2, 3);
    static_cast<QGridLayout*>(Panel_crediario->layout())
        ->addWidget(Panel_ajustedata, static_cast<QGridLayout*>(Panel_crediario->layout())->rowCount(), 0, 1, 4);
    addPanel(Panel_crediario);
    // Leaving the interval comes back to 1ª Parc.; from there Enter goes on to
    // 1ª Vence, whose Enter includes the instalments, not round to the interval.
    setTabOrder(Edit_vlrparc1, DateEdit2);
    ui::onExit(Edit_total, [this] { Edit_totalExit(); });
    for (int i = 0; i < 3; ++i)
        ui::onExit(C_VLR_RESTO[i], [this, i] { C_VLR_RESTOExit(i); });
    connect(Cmb_cartao[0], &QComboBox::activated, this, [this] { Cmb_cartao1CloseUp(); });
    ui::onExit(CMB_PARC_CRED, [this] { CMB_PARC_CREDExit(); });
    connect(Edit_vlrparc1, &ui::CurrencyEdit::valueEdited, this, [this] { Edit_vlrparc1Edited(); });
    connect(Edit_vlrent, &ui::CurrencyEdit::valueEdited, this, [this] { Edit_vlrentChange(); });
    ui::onExit(CMB_INTERVALO, [this] { CMB_INTERVALOExit(); });
    ui::onExit(Edit_vlrparc1, [this] { refuseFirstInstalment(); });
    connect(img_calc_parc2, &QPushButton::clicked, this, [this] { IncluirParcelas(); });
    keys().onEnter(DateEdit2, [this] { IncluirParcelas(); });
    connect(BTN_CONCLUIR_AJUSTE, &QPushButton::clicked, this, [this] { BTN_CONCLUIR_AJUSTEClick(); });
    connect(BTN_CANCELAR_AJUSTE, &QPushButton::clicked, this, [this] { BTN_CANCELAR_AJUSTEClick(); });
    connect(BTN_CHEQUE_CRED, &QPushButton::clicked, this, [this] { cadastrarCheque(1); });
}

// The sale is split into a cash entry and four parts. Changing the entry refills part 1, and
// leaving a part puts the remainder in the next. As in the crediário panel, only part 1 can be a
// cheque.
void TForm_fechaVenda::buildMultiplePanel()
{
    Panel_multipag = panel(this, QStringLiteral("MÚLTIPLOS PAGAMENTOS"));
    c_entrada_multipag = amount(Panel_multipag);
    addRow(Panel_multipag, QStringLiteral("Entrada em Dinheiro:"), c_entrada_multipag);
    for (int i = 0; i < 4; ++i) {
        C_VLR_RESTO_MULT[i] = amount(Panel_multipag);
        Cmb_cartao_MULT[i] = list(Panel_multipag, i == 0 ? QStringList{kCheque} : QStringList{});
        CMB_PARC_MULT[i] = list(Panel_multipag, parcelasCartao());
        addRow(Panel_multipag, QStringLiteral("Parte %1:").arg(i + 1), C_VLR_RESTO_MULT[i]);
        auto* row = new QWidget(Panel_multipag);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Cmb_cartao_MULT[i], 1);
        h->addWidget(CMB_PARC_MULT[i]);
        addRow(Panel_multipag, QStringLiteral("Cartão / Parcelas:"), row, 1);
    }
    BTN_CHEQUE_MULT = new QPushButton(QStringLiteral("Cadastrar Cheque"), Panel_multipag);
    BTN_CHEQUE_MULT->hide();
    addRow(Panel_multipag, QString(), BTN_CHEQUE_MULT);
    addPanel(Panel_multipag);
    connect(c_entrada_multipag, &ui::CurrencyEdit::valueChanged, this, [this] { c_entrada_multipagChange(); });
    connect(C_VLR_RESTO_MULT[0], &ui::CurrencyEdit::valueChanged, this, [this] { C_VLR_RESTO_MULTChange(); });
    for (int i = 0; i < 4; ++i)
        ui::onExit(C_VLR_RESTO_MULT[i], [this, i] { C_VLR_RESTO_MULTExit(i); });
    connect(Cmb_cartao_MULT[0], &QComboBox::activated, this, [this] { Cmb_cartao1_MULTCloseUp(); });
    ui::onExit(Cmb_cartao_MULT[0], [this] { Cmb_cartao1_MULTCloseUp(); });
    ui::onExit(Cmb_cartao_MULT[1], [this] { Cmb_cartao1_MULTCloseUp(); });
    connect(BTN_CHEQUE_MULT, &QPushButton::clicked, this, [this] { cadastrarCheque(2); });
}

void TForm_fechaVenda::buildRotatingPanel()
{
    Panel_Rotativo = panel(this, QStringLiteral("INCLUIR NO CRÉDITO ROTATIVO DO CLIENTE"));
    // Placeholder until CODCLI_GERALExit writes the customer's due day. checkRotating reads the
    // label back as a number, so before a customer is loaded the rule receives 0.
    LBL_DIA_VENC = new ui::CaptionLabel(QStringLiteral("00"), Panel_Rotativo);
    C_valor_rotativo = amount(Panel_Rotativo, true);
    c_entrada_rotativo = amount(Panel_Rotativo);
    auto* venc = new QWidget(Panel_Rotativo);
    auto* vencRow = new QHBoxLayout(venc);
    vencRow->setContentsMargins(0, 0, 0, 0);
    vencRow->addWidget(LBL_DIA_VENC);
    vencRow->addWidget(new ui::CaptionLabel(QStringLiteral("de cada mês"), venc));
    addRow(Panel_Rotativo, QStringLiteral("Vencimento:"), venc);
    addRow(Panel_Rotativo, QStringLiteral("Incluir no Rotativo:"), C_valor_rotativo);
    addRow(Panel_Rotativo, QStringLiteral("Entrada................:"), c_entrada_rotativo);
    addRow(Panel_Rotativo, QString(), new ui::CaptionLabel(QStringLiteral("( Só em dinheiro )"), Panel_Rotativo), 1);
    addPanel(Panel_Rotativo);
    connect(c_entrada_rotativo, &ui::CurrencyEdit::valueChanged, this, [this] { c_entrada_rotativoChange(); });
    ui::onExit(c_entrada_rotativo, [this] { Btn_concluir->setFocus(); });
}

// The amount is fixed to the sale's total and has no handlers. checkPayment has no separate check
// for this panel and accepts it.
void TForm_fechaVenda::buildVoucherPanel()
{
    Panel_vale = panel(this, QStringLiteral("PAGAMENTO ATRAVÉS DE VALE COMPRA"));
    VALOR_VALE = amount(Panel_vale, true);
    addRow(Panel_vale, QStringLiteral("Valor:"), VALOR_VALE);
    addPanel(Panel_vale);
}

void TForm_fechaVenda::buildButtons()
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addStretch();
    // The dialog makes the first button after the focused field its default.
    // Cash and card have no button of their own: a hidden one takes that
    // place, so Enter on a field that leads nowhere does not conclude the
    // sale and Concluir is not drawn as the default.
    if (forma_pagto == kDinheiro || forma_pagto == kCartao)
        (new QPushButton(this))->hide();

    auto* bottom = new QHBoxLayout;
    CHK_IMPRIMIR = new QCheckBox(QStringLiteral("Imprimir Comprovante"), this);
    Btn_concluir = new QPushButton(QStringLiteral("Concluir(F8)"), this);
    Btn_cancelar = new QPushButton(QStringLiteral("Cancelar(F2)"), this);
    bottom->addWidget(CHK_IMPRIMIR);
    bottom->addStretch();
    bottom->addWidget(Btn_concluir);
    bottom->addWidget(Btn_cancelar);
    layout->addLayout(bottom);
    resize(900, 600);

    // Only the fields of the panel built for this sale exist, so the null tests select the Enter
    // route to Concluir. Arrays are tested the same way: CMB_PARC_MULT[3] is null unless the
    // multiple panel was built.
    if (C_RECEBIDO)
        keys().enterGoesTo(C_RECEBIDO, Btn_concluir);
    if (CMB_PAR_CARTAO)
        keys().enterGoesTo(CMB_PAR_CARTAO, Btn_concluir);
    if (CMB_PARC_MULT[3])
        keys().enterGoesTo(CMB_PARC_MULT[3], Btn_concluir);
    connect(Btn_concluir, &QPushButton::clicked, this, [this] { Btn_concluirClick(); });
    connect(Btn_cancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Appends the company's cards to the lists that exist, skipping entries without a code. Appending
// keeps kCheque at index 0 of the part 1 lists, which Cmb_cartao1CloseUp relies on. A second run
// would add each name twice; formShow prevents that with shown_.
void TForm_fechaVenda::fillCardLists()
{
    std::vector<QComboBox*> lists;
    for (QComboBox* combo : {cmb_cartao, Cmb_cartao[0], Cmb_cartao[1], Cmb_cartao[2], Cmb_cartao_MULT[0],
                             Cmb_cartao_MULT[1], Cmb_cartao_MULT[2], Cmb_cartao_MULT[3]})
        if (combo)
            lists.push_back(combo);
    if (lists.empty())
        return;
    for (const CartaoEntry& card : shell::company().cartoes) {
        if (card.codigo.isEmpty())
            continue;
        for (QComboBox* combo : lists)
            combo->addItem(card.nome);
    }
    // A list that was empty has its first card selected by Qt at this point; clearing the index
    // forces a deliberate choice.
    for (QComboBox* combo : lists)
        combo->setCurrentIndex(-1);
}

void TForm_fechaVenda::formShow()
{
    // Runs its body once, so showing the window again keeps what was typed. shown_ also tells
    // showing, cadastrarCheque and closedSale whether the window was ever displayed.
    if (shown_)
        return;
    shown_ = true;
    if (shell::settings().usar_impri == 1)
        CHK_IMPRIMIR->setChecked(true);
    total_cheques = 0;
    vlr_caixa = 0;
    fillCardLists();
    partes_cartao = {};
    vlr_entrada = vlr_cheque = vlr_cartao = vlr_crediario = vlr_caixa = 0;
    showPaymentPanel();
}

// Answers from forma_pagto, not from what is on the screen. The same means are listed in
// buildPaymentPanel, so a new one has to be added in both, as well as in entryField,
// showPaymentPanel and checkPayment.
QFrame* TForm_fechaVenda::shownPanel() const
{
    if (forma_pagto == kDinheiro)
        return Panel_din_avista;
    if (forma_pagto == kCrediario)
        return Panel_crediario;
    if (forma_pagto == kMultiplos)
        return Panel_multipag;
    if (forma_pagto == kCartao)
        return Panel_Cartao;
    if (forma_pagto == kCheque)
        return Panel_cheque;
    if (forma_pagto == kVale)
        return Panel_vale;
    if (forma_pagto == kRotativo)
        return Panel_Rotativo;
    return nullptr;
}

// isVisibleTo tells whether the panel would be visible with the window, which is true even before
// the window is shown; hence the extra test of shown_. A null panel gives false, so a caller may
// ask about the panel of another means.
bool TForm_fechaVenda::showing(const QWidget* panel) const
{
    return shown_ && panel && panel->isVisibleTo(this);
}

// The field where typing the payment starts, or Concluir when there is nothing to type, as with a
// voucher or an unknown means. For crediário it is the entry, not the financed total.
QWidget* TForm_fechaVenda::entryField() const
{
    const QFrame* p = shownPanel();
    if (!p)
        return Btn_concluir;
    if (p == Panel_din_avista)
        return C_DINHEIRO;
    if (p == Panel_crediario)
        return Edit_vlrent;
    if (p == Panel_multipag)
        return c_entrada_multipag;
    if (p == Panel_Cartao)
        return c_entrada_cartao;
    if (p == Panel_cheque)
        return c_entrada_cheque;
    if (p == Panel_Rotativo)
        return c_entrada_rotativo;
    return Btn_concluir;
}

// Cash and multiple payments open the customer panel only if id_cliente is 1, and a card also if
// vd is 1. The remaining means open it in every case; checkCrediario and checkRotating count on
// that, since they read CODCLI_GERAL without a null test.
bool TForm_fechaVenda::painelCompleto() const
{
    const auto& settings = shell::settings();
    if (forma_pagto == kDinheiro || forma_pagto == kMultiplos)
        return settings.id_cliente == 1;
    if (forma_pagto == kCartao)
        return settings.vd == 1 || settings.id_cliente == 1;
    return true;
}

// Places the whole total in the panel's leading amount, with nothing entered yet. For multiple
// payments that is part 1: a sale of 100 starts as entry 0 and part 1 of 100, and typing an entry
// of 30 later reduces the part to 70.
void TForm_fechaVenda::showPaymentPanel()
{
    const double t = total();
    if (forma_pagto == kDinheiro)
        C_DINHEIRO->setValue(t);
    else if (forma_pagto == kCrediario)
        Edit_total->setValue(t);
    else if (forma_pagto == kMultiplos)
        C_VLR_RESTO_MULT[0]->setValue(t);
    else if (forma_pagto == kCartao)
        C_VALORCARTAO->setValue(t);
    else if (forma_pagto == kCheque)
        VALOR_CHEQ->setValue(t);
    else if (forma_pagto == kVale)
        VALOR_VALE->setValue(t);
    else if (forma_pagto == kRotativo)
        C_valor_rotativo->setValue(t);
    // The constructor built the customer fields under this same condition, so CODCLI_GERAL exists
    // here.
    if (painelCompleto()) {
        shell::session().venda_completa = 1;
        CODCLI_GERAL->setFocus();
    } else if (QWidget* entry = entryField()) {
        entry->setFocus();
    }
}

// Hiding the panel does not discard its fields: codigoCliente, nomeCliente and the other readers
// still take their text, so a customer typed before hiding remains on the sale.
void TForm_fechaVenda::alternarPainelCompleto()
{
    const bool show = !Panel_completo->isVisible();
    if (show)
        buildCustomerFields();
    Panel_completo->setVisible(show);
    LBL_F11->setVisible(!show);
    shell::session().venda_completa = show ? 1 : 0;
}

// Until the fields exist, the code lives in codigoClienteSemCampo_, where setCodigoCliente puts
// it. buildCustomerFields copies it into the new field, and from then on the field alone counts.
// codigoVendedor works the same way.
QString TForm_fechaVenda::codigoCliente() const
{
    return CODCLI_GERAL ? CODCLI_GERAL->text() : codigoClienteSemCampo_;
}

QString TForm_fechaVenda::nomeCliente() const
{
    return ED_CLIENTE ? ED_CLIENTE->text() : QString();
}

QString TForm_fechaVenda::codigoVendedor() const
{
    return COD_VENDEDOR ? COD_VENDEDOR->text() : codigoVendedorSemCampo_;
}

QString TForm_fechaVenda::nomeVendedor() const
{
    return LBL_NOMEVENDEDOR ? LBL_NOMEVENDEDOR->text() : QString();
}

QString TForm_fechaVenda::pedidoDigitado() const
{
    return ed_pedido ? ed_pedido->text().trimmed() : QString();
}

void TForm_fechaVenda::setCodigoCliente(const QString& code)
{
    if (CODCLI_GERAL)
        CODCLI_GERAL->setText(code);
    else
        codigoClienteSemCampo_ = code;
}

void TForm_fechaVenda::setCodigoVendedor(const QString& code)
{
    if (COD_VENDEDOR)
        COD_VENDEDOR->setText(code);
    else
        codigoVendedorSemCampo_ = code;
}

// A missing field, a blank date and an invalid date all mean today.
QDate TForm_fechaVenda::dataVenda() const
{
    return DATA_VENDA && DATA_VENDA->hasValidDate() ? DATA_VENDA->date() : QDate::currentDate();
}

void TForm_fechaVenda::warn(const QString& text, QWidget* focus)
{
    // The focus is moved after the box is dismissed, so the operator lands on the field at fault.
    // A null focus leaves it where it was.
    ui::message(text, shell::identity::caption, ui::Icon::Warning);
    if (focus)
        focus->setFocus();
}

void TForm_fechaVenda::clearPartChoice(QComboBox* cards, QComboBox* instalments)
{
    cards->setCurrentIndex(-1);
    instalments->setCurrentIndex(-1);
}

// --- customer and salesperson ----------------------------------------------

void TForm_fechaVenda::CODCLI_GERALExit()
{
    // Loads the customer of the typed code into the window and the session. The flag is cleared
    // first and set again by the catch below, so Btn_concluirClick can tell a read that failed,
    // which it retries, from a code that does not exist.
    const QString code = codigoCliente().trimmed();
    cliente_nao_lido = false;
    if (code.isEmpty() || !CODCLI_GERAL)
        return;
    // Code 0 stands for an unregistered customer: nothing is read, the delivery data of an earlier
    // customer is dropped and the name is typed by hand.
    if (code == QStringLiteral("0")) {
        shell::session().clearDelivery();
        ED_CLIENTE->setFocus();
        return;
    }
    try {
        bool ok = false;
        const qint64 number = code.toLongLong(&ok);
        db::SqlQuery query(DM->CONEX,
                           QStringLiteral("SELECT NOME_CLI, END_CLI, CPFCNPJ_CLI, RG_INSC_CLI, COMPL_CLI, BAIRRO_CLI,"
                                          " CIDADE_CLI, ESTADO_CLI, FONE1_CLI, FONE2_CLI, SALDO_CRED, ATIVO_CLI,"
                                          " LIMITECRED_CLI, VENC_ROT_CLI FROM CLIENTES WHERE COD_CLI = :CODIGO"));
        // A code that is no whole number, such as "1,5", is queried as -1, and the test of ok
        // below refuses it whatever the query returns.
        query.setInt(QStringLiteral("CODIGO"), ok ? number : -1);
        query.open();
        if (!ok || query.eof()) {
            warn(QStringLiteral("Cliente não existente"), CODCLI_GERAL);
            return;
        }
        auto text = [&query](const char* name) { return query.field(QString::fromLatin1(name)).asString(); };
        // Tested before anything is copied, so no data of an inactive customer reaches the window
        // or the session.
        if (text("ATIVO_CLI") == QStringLiteral("N")) {
            warn(QStringLiteral("Esse cliente não está ativo no Cadastro de cliente, portanto, não será possível "
                                "efetuar negociação com ele!"));
            CODCLI_GERAL->clear();
            CODCLI_GERAL->setFocus();
            return;
        }
        // Matters for crediário alone: a blank CPFCNPJ_CLI or RG_INSC_CLI is enough. It is worked
        // out here and acted on at the end, after the fields have been filled.
        const bool semDocumentos = showing(Panel_crediario)
            && (text("CPFCNPJ_CLI").trimmed().isEmpty() || text("RG_INSC_CLI").trimmed().isEmpty());
        ED_CLIENTE->setText(text("NOME_CLI"));
        CRED_SALDO_CRED->setValue(query.field(QStringLiteral("SALDO_CRED")).asDouble());
        if (showing(Panel_Rotativo))
            LBL_DIA_VENC->setText(text("VENC_ROT_CLI"));
        // A limit of zero or less marks a customer without a limit: 500 gives 0, and 0 gives 1.
        // The crediário and rotating rules receive this flag together with the balance.
        cliente_sem_limite = query.field(QStringLiteral("LIMITECRED_CLI")).asDouble() > 0 ? 0 : 1;
        auto& session = shell::session();
        // The dash is added even when both columns are blank, so a customer without an address
        // gives "-", not an empty text. Btn_concluirClick therefore tests for fewer than 5
        // characters.
        session.entrega_end = text("END_CLI") + QStringLiteral("-") + text("COMPL_CLI");
        session.entrega_bairro = QStringLiteral("BAIRRO: ") + text("BAIRRO_CLI");
        session.entrega_cidade =
            QStringLiteral("CIDADE: ") + text("CIDADE_CLI") + QStringLiteral("-") + text("ESTADO_CLI");
        session.entrega_contato =
            QStringLiteral("CONTATO: ") + text("FONE1_CLI") + QStringLiteral(" - ") + text("FONE2_CLI");
        foneCliente_ = text("FONE1_CLI");
        if (semDocumentos) {
            ui::message(QStringLiteral("Esse cliente não Possui Documentação completa para compras no Creditário... "
                                       "Favor, complete o cadastro dele!"),
                        shell::identity::caption);
            completarDocumentos(number);
            // With the focus back on the code, leaving the field reads the record again and picks
            // up what was completed in the register.
            CODCLI_GERAL->setFocus();
        }
    } catch (const std::exception& e) {
        // Nothing of another customer stays on the window; Concluir tries again.
        cliente_nao_lido = true;
        ED_CLIENTE->clear();
        CRED_SALDO_CRED->setValue(0);
        shell::showError(QStringLiteral("Não foi possível ler os dados do cliente.\n\n") + db::describeError(e));
    }
}

void TForm_fechaVenda::completarDocumentos(qint64 codigo)
{
    TForm_cliente* form = ensureFormCliente();
    form->mostrarCadastro();
    {
        ui::WaitCursor wait;
        // Reopening the dataset fetches the rows anew before the customer is located. The wait
        // cursor is confined to this block, so it is gone by the time the modal window opens.
        DM->CDS_CLIENTE->close();
        DM->CDS_CLIENTE->open();
        DM->CDS_CLIENTE->locate(QStringLiteral("COD_CLI"), codigo);
    }
    ui::showModal(form);
}

void TForm_fechaVenda::abrirTroco()
{
    TForm_troco troco(this);
    // Only the rotating panel passes its cash entry on; with the other means the window opens
    // without an amount from here. Assigning the value does not refresh that window, so its label
    // and change are updated by hand.
    if (showing(Panel_Rotativo)) {
        troco.valor_dinheiro = c_entrada_rotativo->value();
        troco.LBL_VLR_DINHEIRO->setText(base::formatFloat(QStringLiteral("R$ #,##0.00"), troco.valor_dinheiro));
        troco.C_RECEBIDOChange();
    }
    ui::showModal(&troco);
}

void TForm_fechaVenda::COD_VENDEDORExit()
{
    // The focus moves on before the seller is looked up. If the code does not exist, the warning
    // then brings the focus back to COD_VENDEDOR; the other way round, that return would be lost.
    if (QWidget* entry = entryField())
        entry->setFocus();
    if (!COD_VENDEDOR->text().trimmed().isEmpty())
        Pesquisa_vendedor();
}

// Loads the seller's name, discount limit and, for product sales, commissions. A blank code is
// looked up as 0, and finding nobody under 0 is not reported, so the seller can be left out.
// vendedor_consultado tells the discount rule that the limit was really read.
void TForm_fechaVenda::Pesquisa_vendedor()
{
    QString code = codigoVendedor().trimmed();
    if (code.isEmpty())
        code = QStringLiteral("0");
    try {
        const bool produtos = shell::session().tipo_venda == QStringLiteral("Produtos");
        const auto seller = sales::findSeller(DM->CONEX, code, atacado, produtos);
        if (!seller) {
            if (code != QStringLiteral("0")) {
                warn(QStringLiteral("Não existe vendedor com esse código"), COD_VENDEDOR);
                if (Panel_completo->isVisibleTo(this))
                    COD_VENDEDOR->clear();
            }
            return;
        }
        if (LBL_NOMEVENDEDOR)
            LBL_NOMEVENDEDOR->setText(seller->nome);
        limite_desc_vendedor = seller->limiteDesconto;
        vendedor_consultado = true;
        if (produtos) {
            comissao_av_vendedor = seller->comissaoAv;
            comissao_ap_vendedor = seller->comissaoAp;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_fechaVenda::pesquisarCliente()
{
    TForm_pesquisa* search = ensureFormPesquisa();
    // The table and the origin have to be in the session before the search opens. The origin
    // matches the tag subscribed to in the constructor, which is how the picked row gets back
    // here.
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::FECHARVENDA;
    ui::showModal(search);
}

void TForm_fechaVenda::pesquisarVendedor()
{
    try {
        TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_VENDAS, QStringLiteral("QUIRANOVA - Pesquisa Vendedores"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- amount fields ----------------------------------------------------------

void TForm_fechaVenda::C_RECEBIDOChange()
{
    // Received less due: 100 received for 87.50 gives 12.50. While less than the amount due has
    // been typed, the change is negative.
    C_TROCO->setValue(
        (Currency::fromDouble(C_RECEBIDO->value()) - Currency::fromDouble(C_DINHEIRO->value())).toDouble());
}

void TForm_fechaVenda::c_entrada_cartaoChange()
{
    // The card takes what the entry leaves: a total of 200 with 50 down puts 150 on the card.
    C_VALORCARTAO->setValue((total_venda - Currency::fromDouble(c_entrada_cartao->value())).toDouble());
}

void TForm_fechaVenda::CMB_PAR_CARTAOSelect()
{
    const QString choice = CMB_PAR_CARTAO->currentText();
    const bool debito = choice == QStringLiteral("DB");
    // Debit counts as one payment, and the floor of 1 avoids a division by zero when the text is
    // no number. An amount of 300 shows 100 for "3" and 300 for "DB".
    const int n = debito ? 1 : std::max(1, choice.toInt());
    CurrencyEdit10->setValue(C_VALORCARTAO->value() / n);
    LBL_DEBITO->setVisible(debito);
    LBL_DISTRIBUICAO->setVisible(!debito);
    n_parcelas = debito ? QStringLiteral("1") : choice;
    Label27->setText(n_parcelas + QStringLiteral(" X"));
}

void TForm_fechaVenda::c_entrada_chequeChange()
{
    VALOR_CHEQ->setValue((total_venda - Currency::fromDouble(c_entrada_cheque->value())).toDouble());
}

void TForm_fechaVenda::CMB_PAR_CHEQUESelect()
{
    // With nothing chosen toInt() gives 0, so the floor of 1 guards the division below. An amount
    // of 400 in 4 cheques shows 100 for each.
    const int n = std::max(1, CMB_PAR_CHEQUE->currentText().toInt());
    Label39->setText(CMB_PAR_CHEQUE->currentText() + QStringLiteral(" X"));
    CurrencyEdit12->setValue(VALOR_CHEQ->value() / n);
    n_parcelas = CMB_PAR_CHEQUE->currentText();
}

void TForm_fechaVenda::c_entrada_rotativoChange()
{
    C_valor_rotativo->setValue((total_venda - Currency::fromDouble(c_entrada_rotativo->value())).toDouble());
}

void TForm_fechaVenda::Edit_totalExit()
{
    // Part 1 takes what is not put on crediário: a sale of 500 with 300 financed leaves 200 for
    // it.
    C_VLR_RESTO[0]->setValue((total_venda - Currency::fromDouble(Edit_total->value())).toDouble());
}

void TForm_fechaVenda::C_VLR_RESTOExit(int part)
{
    // Recomputes the remainder from the total down to the part just left and offers it to the next
    // one. For a sale of 500 with 300 on crediário and 120 in part 1, part 2 receives 80. Part 3
    // has no successor, so nothing is written after it.
    Currency rest = total_venda - Currency::fromDouble(Edit_total->value());
    for (int i = 0; i <= part; ++i)
        rest -= Currency::fromDouble(C_VLR_RESTO[i]->value());
    if (part < 2)
        C_VLR_RESTO[part + 1]->setValue(rest.toDouble());
    // A part of zero must not keep a card or an instalment count from an earlier amount.
    if (C_VLR_RESTO[part]->value() == 0)
        clearPartChoice(Cmb_cartao[part], CMB_PARC[part]);
}

void TForm_fechaVenda::Cmb_cartao1CloseUp()
{
    // Index 0 is "Cheque" because the list was created with it and the cards were appended after.
    // checkCrediario takes this button's visibility as the sign that part 1 is paid by cheque.
    BTN_CHEQUE_CRED->setVisible(Cmb_cartao[0]->currentIndex() == 0);
}

void TForm_fechaVenda::c_entrada_multipagChange()
{
    C_VLR_RESTO_MULT[0]->setValue((total_venda - Currency::fromDouble(c_entrada_multipag->value())).toDouble());
}

void TForm_fechaVenda::C_VLR_RESTO_MULTChange()
{
    // Without an amount in part 1 there is nothing to divide or to cover with cheques, so both
    // controls are disabled.
    const bool some = C_VLR_RESTO_MULT[0]->value() > 0;
    CMB_PARC_MULT[0]->setEnabled(some);
    BTN_CHEQUE_MULT->setEnabled(some);
}

void TForm_fechaVenda::C_VLR_RESTO_MULTExit(int part)
{
    if (part < 3) {
        Currency rest = total_venda - Currency::fromDouble(c_entrada_multipag->value());
        for (int i = 0; i <= part; ++i)
            rest -= Currency::fromDouble(C_VLR_RESTO_MULT[i]->value());
        // The remainder is held at zero: for a total of 100, an entry of 20 and parts of 50 and
        // 40, the sum leaves -10 and the next part receives 0.
        C_VLR_RESTO_MULT[part + 1]->setValue(std::max(Currency(), rest).toDouble());
    }
    if (C_VLR_RESTO_MULT[part]->value() == 0)
        clearPartChoice(Cmb_cartao_MULT[part], CMB_PARC_MULT[part]);
}

void TForm_fechaVenda::Cmb_cartao1_MULTCloseUp()
{
    BTN_CHEQUE_MULT->setVisible(Cmb_cartao_MULT[0]->currentText() == kCheque);
}

// --- instalment plan --------------------------------------------------------

void TForm_fechaVenda::CMB_PARC_CREDExit()
{
    // Without a count nothing is computed and the focus goes its normal way. With one, both
    // instalment fields are refilled, which replaces a first instalment typed by hand.
    if (!chosen(CMB_PARC_CRED))
        return;
    const int n = CMB_PARC_CRED->currentText().toInt();
    n_parcelas = CMB_PARC_CRED->currentText();
    const auto values = closing::instalmentValues(Edit_total->value(), Edit_vlrent->value(), n);
    Edit_vlrparc->setValue(values.others);
    Edit_vlrparc1->setValue(values.first);
    ui::focusAfterExit(CMB_INTERVALO);
}

void TForm_fechaVenda::Edit_vlrparc1Edited()
{
    const int n = CMB_PARC_CRED->currentText().toInt();
    if (n <= 0)
        return;
    // The typed first instalment is kept and the others are worked out again around it. With a
    // single instalment there are no others to absorb a difference, so the field is set to the
    // value the rule returns.
    const auto values =
        closing::typedFirstInstalment(Edit_total->value(), Edit_vlrent->value(), Edit_vlrparc1->value(), n);
    if (n == 1)
        Edit_vlrparc1->setValue(values.first);
    Edit_vlrparc->setValue(values.others);
}

void TForm_fechaVenda::Edit_vlrentChange()
{
    const int n = CMB_PARC_CRED->currentText().toInt();
    // A first instalment of zero is taken to mean that no split was made yet, so changing the
    // entry has nothing to update.
    if (Edit_vlrparc1->value() == 0 || n <= 0)
        return;
    const double others = (Edit_total->value() - Edit_vlrent->value()) / n;
    Edit_vlrparc->setValue(others);
    // The first instalment absorbs whatever the even split misses the total by. For 1000 with 100
    // down in 3, the others are 300, the bracket is 900 + 100 - 1000 = 0 and the first is 300 as
    // well.
    Edit_vlrparc1->setValue(others - (n * others + Edit_vlrent->value() - Edit_total->value()));
}

void TForm_fechaVenda::CMB_INTERVALOExit()
{
    // The first due date is counted from the sale date, so a blank date is filled with today
    // first. If the rule reports that it adjusted the day, IncluirParcelas will ask about the
    // following months before it calculates.
    if (!DATA_VENDA->hasValidDate())
        DATA_VENDA->setDate(QDate::currentDate());
    const auto due = closing::firstDueDate(DATA_VENDA->date(), CMB_INTERVALO->currentText());
    DateEdit2->setDate(due.date);
    data_ajustada = due.adjusted;
    ui::focusAfterExit(Edit_vlrparc1);
}

// What is left for the instalments: 1000 on crediário with 100 down gives 900. The check of the
// first instalment and the plan both use this figure, so they judge the same amount.
double TForm_fechaVenda::valorParcelado() const
{
    return (base::Currency::fromDouble(Edit_total->value()) - base::Currency::fromDouble(Edit_vlrent->value()))
        .toDouble();
}

// Returns true after refusing, when the even split has been put back and the warning shown; the
// caller just stops. Without a count it returns false, because IncluirParcelas asks for the count
// itself.
bool TForm_fechaVenda::refuseFirstInstalment()
{
    if (!chosen(CMB_PARC_CRED))
        return false;
    const int n = CMB_PARC_CRED->currentText().toInt();
    const QString refusal = closing::firstInstalmentRefusal(valorParcelado(), Edit_vlrparc1->value(), n);
    if (refusal.isEmpty())
        return false;
    // The even split comes back for the operator to start over from.
    const auto values = closing::instalmentValues(Edit_total->value(), Edit_vlrent->value(), n);
    Edit_vlrparc->setValue(values.others);
    Edit_vlrparc1->setValue(values.first);
    warn(refusal, Edit_vlrparc1);
    return true;
}

void TForm_fechaVenda::IncluirParcelas()
{
    // Takes two passes when the due date was adjusted. The first shows the day panel and returns;
    // BTN_CONCLUIR_AJUSTEClick then clears data_ajustada and calls this method again, which goes
    // on to calculate.
    if (data_ajustada && DateEdit2->hasValidDate()) {
        if (ajuste_cancelado) {
            Panel_ajustedata->hide();
            return;
        }
        const int day = DateEdit2->date().day();
        LBL_DATA_AJUSTE->setText(QString::number(day));
        ComboBox1->clear();
        // From day 28 the operator may move to 29 or 30, from another day only to 30.
        // BTN_CONCLUIR_AJUSTEClick compares the chosen text, so the wording here and there must
        // stay the same.
        if (day == 28)
            ComboBox1->addItems(
                {QStringLiteral("Não Alterar"), QStringLiteral("Vencer dia 29"), QStringLiteral("Vencer dia 30")});
        else
            ComboBox1->addItems({QStringLiteral("Não Alterar"), QStringLiteral("Vencer dia 30")});
        Panel_ajustedata->show();
        ComboBox1->setFocus();
        return;
    }
    // While the day panel is still waiting for an answer no plan is made. The second pass gets
    // through because the panel is hidden before the call.
    if (Panel_ajustedata->isVisible())
        return;
    if (!DateEdit2->hasValidDate()) {
        warn(QStringLiteral("Não informou o 1º vencimento\"!"), DateEdit2);
        return;
    }
    if (!chosen(CMB_PARC_CRED)) {
        warn(QStringLiteral("Informe a quantidade de Parcelas!"), CMB_PARC_CRED);
        return;
    }
    Calcular_parcelas();
    // Something of the sale lies outside the crediário, so the operator goes on to say how part 1
    // is paid.
    if (C_VLR_RESTO[0]->value() > 0)
        C_VLR_RESTO[0]->setFocus();
}

void TForm_fechaVenda::BTN_CONCLUIR_AJUSTEClick()
{
    // Kept because Calcular_parcelas puts this date back in the field after an adjusted
    // calculation.
    venc_escolhido = DateEdit2->date();
    const QString choice = ComboBox1->currentText();
    dia_ajuste = {};
    // The new day applies from the second instalment on. A first due date of 28 February with
    // "Vencer dia 30" gives 30 March. "Não Alterar" leaves dia_ajuste invalid, which means no
    // adjustment.
    const QDate next = venc_escolhido.addMonths(1);
    if (choice == QStringLiteral("Vencer dia 29"))
        dia_ajuste = ledger::clampedDate(next.year(), next.month(), 29);
    else if (choice == QStringLiteral("Vencer dia 30"))
        dia_ajuste = ledger::clampedDate(next.year(), next.month(), 30);
    data_ajustada = false;
    Panel_ajustedata->hide();
    IncluirParcelas();
}

void TForm_fechaVenda::BTN_CANCELAR_AJUSTEClick()
{
    ajuste_cancelado = true;
}

// Rebuilds the plan in DM->CDS_PAR_VENDAS from the fields of the panel. The date and the first
// instalment are checked before the dataset is touched, so a refusal leaves an earlier plan and
// the pending day adjustment as they were.
void TForm_fechaVenda::Calcular_parcelas()
{
    const QDate first = DateEdit2->date();
    if (first.isValid()) {
        const bool comData = DATA_VENDA->hasValidDate();
        const QDate reference = comData ? DATA_VENDA->date() : QDate::currentDate();
        // A first due date on or before the sale date is unusual but allowed: the operator has to
        // confirm it, and No is the default. The two texts say whether the comparison was with the
        // typed date or with today.
        if (reference >= first) {
            const QString text = comData
                ? QStringLiteral("1º VENCIMENTO ESTÁ COM DATA MENOR OU IGUAL À DATA DO PEDIDO...")
                : QStringLiteral("1º VENCIMENTO ESTÁ COM DATA MENOR OU IGUAL À DE HOJE...");
            if (ui::message(text + QStringLiteral("\n\nDESEJA CONFIRMAR ESSA DATA REALMENTE?"),
                            shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
                != ui::Answer::Yes) {
                DateEdit2->setFocus();
                return;
            }
        }
    }
    if (!first.isValid()) {
        warn(QStringLiteral("Favor informe o 1º vencimento"));
        return;
    }
    // Checked on leaving the field and again here, because the total, the entry or the count may
    // have changed since then.
    if (refuseFirstInstalment())
        return;
    try {
        db::ClientDataSet& parcelas = *DM->CDS_PAR_VENDAS;
        if (parcelas.isActive()) {
            // Discards the unsaved rows of an earlier calculation, which would otherwise mix with
            // the new ones. The dataset is then opened for sale 0 and not for cod_venda, since the
            // rows are created here and not read.
            parcelas.cancelUpdates();
            parcelas.close();
        }
        parcelas.setParam(QStringLiteral("AUTOCOD_VEN"), 0);
        parcelas.open();
        closing::PlanInput in;
        in.saleDate = dataVenda();
        in.entry = Edit_vlrent->value();
        in.first = Edit_vlrparc1->value();
        in.others = Edit_vlrparc->value();
        in.count = CMB_PARC_CRED->currentText().toInt();
        in.firstDue = first;
        in.interval = CMB_INTERVALO->currentText();
        in.adjustedDay = dia_ajuste;
        in.financed = valorParcelado();
        // Without a typed order number the sale's own code serves, the same rule closedSale
        // applies.
        const QString pedido =
            ed_pedido->text().trimmed().isEmpty() ? QString::number(cod_venda) : ed_pedido->text().trimmed();
        const QString vendedor =
            COD_VENDEDOR->text().trimmed().isEmpty() ? QStringLiteral("0") : COD_VENDEDOR->text().trimmed();
        for (const auto& row : closing::instalmentPlan(in)) {
            parcelas.append();
            parcelas.fieldByName(QStringLiteral("N_PARC"))->setAsString(row.number);
            parcelas.fieldByName(QStringLiteral("VLR_REC"))->setAsFloat(row.value);
            parcelas.fieldByName(QStringLiteral("VENC_REC"))->setAsDate(row.due);
            parcelas.fieldByName(QStringLiteral("DESCR_REC"))->setAsString(row.description);
            parcelas.fieldByName(QStringLiteral("FORM_PAG"))->setAsString(forma_pagto);
            parcelas.fieldByName(QStringLiteral("CODVENDA_REC"))->setAsInteger(cod_venda);
            parcelas.fieldByName(QStringLiteral("CODPED_REC"))->setAsString(pedido);
            parcelas.fieldByName(QStringLiteral("VENDEDOR_REC"))->setAsString(vendedor);
            // A row with a payment date is already received, so its full value is written as paid.
            // closedSale later recognizes such rows by DATAPAG_REC not being null.
            if (row.paid.isValid()) {
                parcelas.fieldByName(QStringLiteral("TOTAL_REC"))->setAsFloat(row.value);
                parcelas.fieldByName(QStringLiteral("DATAPAG_REC"))->setAsDate(row.paid);
            }
            parcelas.post();
        }
        parcelas.first();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // A day adjustment holds for one calculation: the field returns to the date the operator
    // confirmed, and both marks are reset for the next run.
    if (dia_ajuste.isValid())
        DateEdit2->setDate(venc_escolhido);
    dia_ajuste = {};
    data_ajustada = false;
}

// Copies number and value of each generated row, which is what planRefusal is given to check; the
// remaining members stay empty. A closed dataset gives an empty plan. The bookmark brings the grid
// back to the row it was on.
std::vector<closing::Instalment> TForm_fechaVenda::planoGerado() const
{
    std::vector<closing::Instalment> plan;
    db::ClientDataSet& parcelas = *DM->CDS_PAR_VENDAS;
    if (!parcelas.isActive())
        return plan;
    const auto at = parcelas.bookmark();
    for (parcelas.first(); !parcelas.eof(); parcelas.next())
        plan.push_back({parcelas.fieldByName(QStringLiteral("N_PARC"))->asString().trimmed(),
                        parcelas.fieldByName(QStringLiteral("VLR_REC"))->asFloat(),
                        {},
                        {},
                        {}});
    parcelas.gotoBookmark(at);
    return plan;
}

// Empties the crediário panel and throws away the unsaved plan. It uses the panel's widgets
// without null tests, so it may run only when that panel was built, which limparAposVenda checks.
void TForm_fechaVenda::Limpar_cred()
{
    for (ui::CurrencyEdit* edit : {Edit_total, Edit_vlrent, Edit_vlrparc1, Edit_vlrparc, C_VLR_RESTO[0], C_VLR_RESTO[1],
                                   C_VLR_RESTO[2], CRED_SALDO_CRED})
        edit->setValue(0);
    CMB_PARC_CRED->setCurrentIndex(-1);
    for (int i = 0; i < 3; ++i)
        clearPartChoice(Cmb_cartao[i], CMB_PARC[i]);
    DateEdit2->clear();
    if (DM->CDS_PAR_VENDAS->isActive()) {
        DM->CDS_PAR_VENDAS->cancelUpdates();
        DM->CDS_PAR_VENDAS->close();
    }
    CMB_INTERVALO->setCurrentText(ledger::kMonthly);
}

// --- cheques ----------------------------------------------------------------

TForm_infochq& TForm_fechaVenda::chequeWindow()
{
    // Created on first use and then kept, so the cheques entered are still there when the window
    // is reopened and when somaCheques and closedSale read them. Its conclusion writes the
    // customer code back and loads the record as if the code had been typed.
    if (!infochq_) {
        infochq_ = std::make_unique<TForm_infochq>(this);
        infochq_->onConcluir = [this](const QString& code) {
            buildCustomerFields();
            CODCLI_GERAL->setText(code);
            CODCLI_GERALExit();
        };
    }
    return *infochq_;
}

// Origem tells who asks: 0 the cheque panel, 1 part 1 of the crediário, 2 part 1 of the multiple
// payments. It decides the list with the number of cheques, the amount they have to cover and the
// field that gets the focus afterwards.
void TForm_fechaVenda::cadastrarCheque(int origem)
{
    if (!shown_)
        return;
    QComboBox* lista = origem == 0 ? CMB_PAR_CHEQUE : origem == 1 ? CMB_PARC[0] : CMB_PARC_MULT[0];
    if (!lista)
        return; // that payment form's panel is not on this closing
    if (!chosen(lista)) {
        if (origem == 2)
            warn(QStringLiteral("Informe o Nº de parcelas ou Nº de Folhas de cheque a Usar!"), lista);
        return;
    }
    // "DB" is a debit card, no number of cheques.
    if (lista->currentText() == QStringLiteral("DB")) {
        warn(QStringLiteral("Informe o Nº de parcelas ou Nº de Folhas de cheque a Usar!"), lista);
        return;
    }
    qtd_cheques = lista->currentText().toInt();
    vlr_a_cheque = origem == 0 ? VALOR_CHEQ->value()
        : origem == 1          ? C_VLR_RESTO[0]->value()
                               : C_VLR_RESTO_MULT[0]->value();
    if (origem == 2)
        tem_cheque = 1;
    const QString code = codigoCliente().trimmed();
    TForm_infochq& cheques = chequeWindow();
    if (!code.isEmpty()) {
        cheques.E_CODCLI->setText(code);
        cheques.ED_CLIENTE->setText(nomeCliente());
        cheques.E_PROPRIETARIO->setText(nomeCliente());
        // foneCliente_ keeps the phone of the last registered customer read, so it is not passed
        // on for code 0.
        if (origem == 0 && code != QStringLiteral("0"))
            cheques.E_FONE->setText(foneCliente_);
    }
    const QString pedido = pedidoDigitado();
    cheques.mostrarArmazenados(dataVenda(), pedido.isEmpty() ? cod_venda : pedido.toLongLong());
    cheques.preparar(qtd_cheques, vlr_a_cheque);
    ui::showModal(&cheques);
    QWidget* next = origem == 0 ? static_cast<QWidget*>(Btn_concluir)
        : origem == 1           ? C_VLR_RESTO[1]
                                : C_VLR_RESTO_MULT[1];
    next->setFocus();
}

// A cheque window that was never opened counts as an empty list.
bool TForm_fechaVenda::chequeListEmpty() const
{
    return !infochq_ || infochq_->cheques().empty();
}

// Adds up the first qtd_cheques cheques and ignores the rest: with four entered and a count of 3,
// the fourth is left out. closedSale stops at the same limit, so the sum checked is the sum handed
// over.
double TForm_fechaVenda::somaCheques() const
{
    Currency soma;
    if (infochq_) {
        const auto cheques = infochq_->cheques();
        for (int i = 0; i < static_cast<int>(cheques.size()) && i < qtd_cheques; ++i)
            soma += Currency::fromDouble(cheques[i].value);
    }
    return soma.toDouble();
}

// --- concluding -------------------------------------------------------------

QWidget* TForm_fechaVenda::fieldWidget(closing::rules::Field field, int part) const
{
    using closing::rules::Field;
    // Turns the field named by a rule into the widget to focus. The result is null when that
    // widget belongs to a panel not built, which refused() allows for. Part indexes the arrays
    // directly, so it runs from 0 to 2 for crediário and from 0 to 3 for multiple payments.
    switch (field) {
    case Field::None:
        return nullptr;
    case Field::Entry:
        return entryField();
    case Field::Customer:
        return CODCLI_GERAL;
    case Field::Cash:
        return C_DINHEIRO;
    case Field::ChequeButton:
        return BTN_CHEQUE;
    case Field::CrediarioInstalments:
        return CMB_PARC_CRED;
    case Field::CrediarioEntry:
        return Edit_vlrent;
    case Field::CrediarioChequeButton:
        return BTN_CHEQUE_CRED;
    case Field::CrediarioPartCard:
        return Cmb_cartao[part];
    case Field::CrediarioPlan:
        return img_calc_parc2;
    case Field::MultipleChequeButton:
        return BTN_CHEQUE_MULT;
    case Field::MultiplePartCard:
        return Cmb_cartao_MULT[part];
    case Field::MultipleEntry:
        return c_entrada_multipag;
    case Field::Card:
        return cmb_cartao;
    case Field::CardInstalments:
        return CMB_PAR_CARTAO;
    case Field::OrderNumber:
        return ed_pedido;
    }
    return nullptr;
}

// True means stop: the rule objected, the message was shown and the focus was moved. An empty
// check is a pass. Callers return at once on true, so the operator sees one objection at a time.
bool TForm_fechaVenda::refused(const closing::rules::Check& check)
{
    if (!check)
        return false;
    ui::message(check->text, check->title.isEmpty() ? shell::identity::caption : check->title, ui::Icon::Warning);
    if (QWidget* focus = fieldWidget(check->field, check->part))
        focus->setFocus();
    return true;
}

// The full amount counts as cash, in one instalment. As in the other checks, the members written
// here are what closedSale hands over later; they are set after the rule has accepted.
bool TForm_fechaVenda::checkCash()
{
    if (refused(closing::rules::cashRefusal(C_DINHEIRO->value(), total_venda)))
        return false;
    form_pg = QStringLiteral("A VISTA");
    vlr_caixa = C_DINHEIRO->value();
    especie = kDinheiro;
    n_parcelas = QStringLiteral("1");
    return true;
}

bool TForm_fechaVenda::checkCheque()
{
    // Whether a cheque sale counts as cash or on terms comes from the settings. tem_cheque must be
    // 1 for closedSale to include the cheques entered.
    form_pg = shell::settings().tipovcheque;
    tem_cheque = 1;
    // Presence is tested before the sum, so a missing list gets its own message and not one about
    // a difference in amounts.
    if (refused(closing::rules::chequeRefusal(!chequeListEmpty())))
        return false;
    if (refused(
            closing::rules::chequeSumRefusal(somaCheques(), VALOR_CHEQ->value(), closing::rules::Field::ChequeButton)))
        return false;
    total_cheques = vlr_cheque = VALOR_CHEQ->value();
    const double entrada = c_entrada_cheque->value();
    if (entrada > 0) {
        // Cheques and entry both count as cash here: 50 down and 150 in cheques give 200 as
        // "Din/chq", while 150 in cheques alone gives 150 as "Cheque".
        vlr_caixa = (Currency::fromDouble(entrada) + Currency::fromDouble(total_cheques)).toDouble();
        especie = QStringLiteral("Din/chq");
    } else {
        vlr_caixa = total_cheques;
        especie = kCheque;
    }
    return true;
}

bool TForm_fechaVenda::checkCrediario()
{
    form_pg = QStringLiteral("A PRAZO");
    // The amounts are read once, so the rule, the cheque sum and the cash share below all work
    // with the same figures.
    const double p[3] = {C_VLR_RESTO[0]->value(), C_VLR_RESTO[1]->value(), C_VLR_RESTO[2]->value()};
    const double entrada = Edit_vlrent->value();
    closing::rules::CrediarioInput in;
    in.instalmentsChosen = chosen(CMB_PARC_CRED);
    in.cliente = CODCLI_GERAL->text();
    in.financedTotal = Edit_total->value();
    in.entrada = entrada;
    for (int i = 0; i < 3; ++i) {
        in.parts[i] = p[i];
        in.partChosen[i] = chosen(CMB_PARC[i]);
    }
    in.total = total_venda;
    in.semLimite = cliente_sem_limite == 1;
    in.saldo = CRED_SALDO_CRED->value();
    // The cheque button is visible while part 1 is set to "Cheque", so its visibility stands for
    // that choice.
    in.chequeAsked = BTN_CHEQUE_CRED->isVisibleTo(this);
    in.chequesGiven = !chequeListEmpty();
    in.planGenerated = DM->CDS_PAR_VENDAS->isActive() && !DM->CDS_PAR_VENDAS->isEmpty();
    if (refused(closing::rules::crediarioRefusal(in)))
        return false;
    // The plan written as receivables is the one generated: adding up to what
    // is financed, with no instalment of zero or less.
    const QString planoRecusado = closing::planRefusal(Edit_total->value(), entrada, planoGerado());
    if (!planoRecusado.isEmpty()) {
        warn(planoRecusado, Edit_vlrparc1);
        return false;
    }
    if (in.chequeAsked
        && refused(closing::rules::chequeSumRefusal(somaCheques(), p[0], closing::rules::Field::CrediarioChequeButton)))
        return false;
    // Cheques entered for part 1 before it was turned into a card are not written.
    tem_cheque = in.chequeAsked ? 1 : 0;
    obs_venda.clear();
    // Concluir may be pressed again after a refusal, so the note and the card parts of the earlier
    // attempt are dropped before new ones are collected.
    partes_cartao = {};
    closing::PartOne part1 = closing::PartOne::None;
    auto parte = [this](int i) {
        const QString parcelas = CMB_PARC[i]->currentText();
        return CardPart{Cmb_cartao[i]->currentText(),
                        parcelas == QStringLiteral("DB") ? QStringLiteral("-1") : parcelas, C_VLR_RESTO[i]->value()};
    };
    if (p[0] > 0) {
        // A cheque in part 1 leaves slot 0 of partes_cartao empty with a value of 0, so it does
        // not add to the card total in closedSale.
        if (!Cmb_cartao[0]->currentText().contains(kCheque)) {
            partes_cartao[0] = parte(0);
            part1 = closing::PartOne::Card;
        } else {
            obs_venda = QStringLiteral("Incluso: Cheque(s)");
            part1 = closing::PartOne::Cheque;
        }
    }
    const bool part2Card = p[1] > 0;
    if (part2Card) {
        partes_cartao[1] = parte(1);
        obs_venda = obs_venda.isEmpty() ? QStringLiteral("Incluso Cartão nesta venda") : obs_venda + kCartao;
    }
    if (p[2] > 0)
        partes_cartao[2] = parte(2);
    const auto share =
        closing::crediarioCash(part1, part2Card, entrada, p[0], p[1], p[2], shell::settings().cartao_em_cx == 1);
    vlr_caixa = share.caixa;
    especie = share.especie;
    if (part1 == closing::PartOne::Cheque)
        total_cheques = share.cheques;
    vlr_entrada = entrada;
    // The entry is paid now, so it is taken off what stays owed: 1000 on crediário with 100 down
    // leaves 900.
    vlr_crediario = (Currency::fromDouble(Edit_total->value()) - Currency::fromDouble(entrada)).toDouble();
    vlr_cheque = part1 == closing::PartOne::Cheque ? p[0] : 0;
    n_parcelas = CMB_PARC_CRED->currentText();
    return true;
}

bool TForm_fechaVenda::checkMultiple()
{
    closing::rules::MultipleInput in;
    in.chequeAsked = BTN_CHEQUE_MULT->isVisibleTo(this);
    in.chequesGiven = !chequeListEmpty();
    double p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = in.parts[i] = C_VLR_RESTO_MULT[i]->value();
        in.partChosen[i] = chosen(CMB_PARC_MULT[i]);
    }
    const double entrada = in.entrada = c_entrada_multipag->value();
    in.total = total_venda;
    // Needs both the choice of "Cheque" in part 1 and at least one cheque entered. Cheques left
    // over from before part 1 became a card therefore do not count.
    tem_cheque = in.chequeAsked && in.chequesGiven ? 1 : 0;
    if (refused(closing::rules::multipleRefusal(in)))
        return false;
    if (tem_cheque == 1
        && refused(closing::rules::chequeSumRefusal(somaCheques(), p[0], closing::rules::Field::MultipleChequeButton)))
        return false;
    partes_cartao = {};
    bool algumCartao = false;
    for (int i = 0; i < 4; ++i) {
        // Parts without an amount and a cheque in part 1 are no card parts. The others keep their
        // own index, so slot i always belongs to part i; closedSale looks at slots 0 and 1 on that
        // basis.
        if (p[i] <= 0 || (i == 0 && Cmb_cartao_MULT[0]->currentText().contains(kCheque)))
            continue;
        const QString parcelas = CMB_PARC_MULT[i]->currentText();
        partes_cartao[i] = {Cmb_cartao_MULT[i]->currentText(),
                            parcelas == QStringLiteral("DB") ? QStringLiteral("-1") : parcelas, p[i]};
        algumCartao = true;
    }
    const bool part2Card = p[1] > 0 && !Cmb_cartao_MULT[1]->currentText().isEmpty();
    const auto share = closing::multipleCash(tem_cheque == 1, entrada, part2Card, p[0], p[1], p[2], p[3],
                                             shell::settings().cartao_em_cx == 1);
    vlr_caixa = share.caixa;
    especie = share.especie;
    if (tem_cheque == 1) {
        total_cheques = share.cheques;
        vlr_cheque = p[0];
    }
    // A card decides the condition even if a cheque is present; a cheque decides it when there is
    // no card; with neither, the sale is "A PRAZO".
    form_pg = algumCartao ? shell::settings().tipovcartao
        : tem_cheque == 1 ? shell::settings().tipovcheque
                          : QStringLiteral("A PRAZO");
    vlr_entrada = entrada;
    obs_venda = entrada > 0 ? QStringLiteral("Incluso entrada em Dinheiro") : QString();
    return true;
}

bool TForm_fechaVenda::checkCard()
{
    if (refused(closing::rules::cardRefusal(chosen(cmb_cartao), chosen(CMB_PAR_CARTAO))))
        return false;
    const QString parcelas = CMB_PAR_CARTAO->currentText();
    partes_cartao = {};
    // A single card uses slot 0 alone; the other slots were emptied just above. "DB" becomes "-1",
    // so debit cannot be confused with a number of instalments.
    partes_cartao[0] = {cmb_cartao->currentText(), parcelas == QStringLiteral("DB") ? QStringLiteral("-1") : parcelas,
                        C_VALORCARTAO->value()};
    form_pg = shell::settings().tipovcartao;
    const double entrada = c_entrada_cartao->value();
    obs_venda = entrada > 0 ? QStringLiteral("Incluso entrada em Dinheiro") : QString();
    // The setting decides whether the card amount counts as cash. With 150 on the card and 50
    // down, 1 gives 200 as "Din/cart"; otherwise only the 50 count, as "Din".
    if (shell::settings().cartao_em_cx == 1) {
        vlr_caixa = (Currency::fromDouble(C_VALORCARTAO->value()) + Currency::fromDouble(entrada)).toDouble();
        especie = entrada > 0 ? QStringLiteral("Din/cart") : kCartao;
    } else {
        vlr_caixa = entrada;
        especie = QStringLiteral("Din");
    }
    return true;
}

bool TForm_fechaVenda::checkRotating()
{
    form_pg = QStringLiteral("A PRAZO");
    closing::rules::RotatingInput in;
    in.cliente = CODCLI_GERAL->text();
    // Read back from the label, where "00" becomes 0 as long as no customer has supplied a due
    // day.
    in.dueDay = LBL_DIA_VENC->text().trimmed().toInt();
    in.valor = C_valor_rotativo->value();
    in.semLimite = cliente_sem_limite == 1;
    in.saldo = CRED_SALDO_CRED->value();
    if (refused(closing::rules::rotatingRefusal(in)))
        return false;
    especie = kDinheiro;
    // Only the entry is money received now; the remainder goes to the customer's rotating credit.
    vlr_caixa = c_entrada_rotativo->value();
    return true;
}

// Runs the check of the panel in use. Besides judging the amounts, that check fills the members
// closedSale reads, so it has to run before the sale is handed over. A voucher and a sale without
// a panel are accepted as they are.
bool TForm_fechaVenda::checkPayment()
{
    const QFrame* p = shownPanel();
    if (!p)
        return true;
    if (p == Panel_din_avista)
        return checkCash();
    if (p == Panel_cheque)
        return checkCheque();
    if (p == Panel_crediario)
        return checkCrediario();
    if (p == Panel_multipag)
        return checkMultiple();
    if (p == Panel_Cartao)
        return checkCard();
    if (p == Panel_Rotativo)
        return checkRotating();
    return true;
}

void TForm_fechaVenda::Btn_concluirClick()
{
    // Cleared at the start, so after a refused attempt queryClose again asks before an exchange is
    // abandoned.
    checks_ok = false;
    try {
        const auto& settings = shell::settings();
        // A blank code becomes 0, the unregistered customer, before the rules look at it.
        if (codigoCliente().trimmed().isEmpty())
            setCodigoCliente(QStringLiteral("0"));
        // The last read of the customer failed, so it is tried again. If it fails once more, the
        // error has already been shown and the sale stops here, so it cannot go out with missing
        // customer data.
        if (cliente_nao_lido) {
            CODCLI_GERALExit();
            if (cliente_nao_lido)
                return;
        }
        double percent = 0;
        const bool discountIsNumber = closing::typedNumber(desconto_digitado, &percent);
        if (refused(closing::rules::handOverRefusal(discountIsNumber, !codigo_invalido)))
            return;
        if (refused(closing::rules::orderNumberRefusal(pedidoDigitado())))
            return;
        if (refused(closing::rules::customerRefusal(settings.id_cliente == 1, nomeCliente())))
            return;
        // Fewer than 5 characters means no usable address, since a customer with blank columns
        // still yields "-". The question appears only if a receipt is to be printed, the setting
        // asks for it and the open sale has no delivery address either.
        if (CHK_IMPRIMIR->isChecked() && settings.end_entrega_sempre == 1 && shell::session().entrega_end.size() < 5) {
            db::ClientDataSet& mestre = *DM->CDS_VENDASMESTRE;
            const bool semEndereco = !mestre.isActive()
                || mestre.fieldByName(QStringLiteral("END_ENTREGA_VEN"))->asString().trimmed().isEmpty();
            if (semEndereco
                && ui::message(QStringLiteral("O Quiranova foi configurado para solicitar o Endereço de Entrega caso o "
                                              "mesmo não conste no cadastro de cliente. Deseja informar o Endereço "
                                              "agora?"),
                               shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo)
                    == ui::Answer::Yes) {
                sales::abrirEnderecoEntrega(this);
                // After the address window the operator presses Concluir again, and the checks
                // start over. Any answer but Yes goes on without an address.
                return;
            }
        }
        if (refused(closing::rules::discountRefusal(vendedor_consultado, limite_desc_vendedor, percent,
                                                    shell::session().aut_limite_desc)))
            return;
        if (!checkPayment())
            return;
        if (codigoVendedor().trimmed().isEmpty())
            setCodigoVendedor(QStringLiteral("0"));
        // Without a payment panel nothing was entered.
        if (const QFrame* p = shownPanel()) {
            // Crediário and multiple payments are missing here because their checks have already
            // set vlr_entrada. For a voucher it keeps the 0 given by formShow.
            if (p == Panel_din_avista)
                vlr_entrada = 0;
            else if (p == Panel_cheque)
                vlr_entrada = c_entrada_cheque->value();
            else if (p == Panel_Cartao)
                vlr_entrada = c_entrada_cartao->value();
            else if (p == Panel_Rotativo)
                vlr_entrada = c_entrada_rotativo->value();
        }
        // Comes last because it compares the total with vlr_entrada, which is settled only after
        // the payment check and the lines above.
        if (refused(closing::rules::entryRefusal(total_venda, vlr_entrada)))
            return;
        // Set before the hook runs, so a hook that closes the window of an exchange does not bring
        // up the question in queryClose.
        checks_ok = true;
        if (concluirVenda())
            concluirVenda()(*this);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Gathers the fields and the results of the checks into one record and judges nothing itself. It
// must be called after the payment check has filled the members and before limparAposVenda empties
// them. Reading the instalments moves the cursor of the shared dataset to its end.
sales::ClosedSale TForm_fechaVenda::closedSale() const
{
    sales::ClosedSale s;
    s.codVenda = cod_venda;
    const QString pedido = pedidoDigitado();
    s.pedido = pedido.isEmpty() ? cod_venda : pedido.toLongLong();
    s.data = dataVenda();
    s.cliente = codigoCliente().trimmed().toLongLong();
    s.nomeCliente = nomeCliente();
    s.vendedor = codigoVendedor().trimmed();
    s.nomeVendedor = nomeVendedor();
    s.comissaoAvVendedor = comissao_av_vendedor;
    s.comissaoApVendedor = comissao_ap_vendedor;
    s.subTotal = sub_total;
    s.totalServicos = total_servicos;
    s.vlrDesconto = vlr_desconto;
    s.indDesconto = ind_desconto;
    s.total = total_venda;
    s.vlrEntrada = vlr_entrada;
    s.vlrCheque = vlr_cheque;
    s.vlrCrediario = vlr_crediario;
    s.formaPagto = forma_pagto;
    s.formPg = form_pg;
    s.nParcelas = n_parcelas;
    s.obs = obs_venda;
    s.vlrCaixa = vlr_caixa;
    s.especie = especie;
    // A closing committed without being shown (an exchange settled at once)
    // has no payment panel of its own.
    const QFrame* panel = shown_ ? shownPanel() : nullptr;
    s.rotativo = panel && panel == Panel_Rotativo;
    s.crediario = panel && panel == Panel_crediario;
    s.meioPagto = forma_pagto;
    // A multiple payment whose first two parts are both cards, with no cheque, is recorded as a
    // card sale. Other mixtures keep the name of the multiple means.
    if (panel && panel == Panel_multipag && partes_cartao[0].valor > 0 && partes_cartao[1].valor > 0 && tem_cheque == 0)
        s.meioPagto = kCartao;
    s.diaVencimentoRotativo = LBL_DIA_VENC ? LBL_DIA_VENC->text().trimmed().toInt() : 0;
    s.semLimite = cliente_sem_limite == 1;
    if (s.crediario) {
        s.financiado =
            (Currency::fromDouble(Edit_total->value()) - Currency::fromDouble(Edit_vlrent->value())).toDouble();
        db::ClientDataSet& list = *DM->CDS_PAR_VENDAS;
        if (list.isActive())
            for (list.first(); !list.eof(); list.next()) {
                sales::ClosedInstalment row;
                row.numero = list.fieldByName(QStringLiteral("N_PARC"))->asString();
                row.valor = list.fieldByName(QStringLiteral("VLR_REC"))->asFloat();
                row.vencimento = list.fieldByName(QStringLiteral("VENC_REC"))->asDate();
                // Instalments without a payment date are still owed, so recebido is left at its
                // default for them.
                if (!list.fieldByName(QStringLiteral("DATAPAG_REC"))->isNull())
                    row.recebido = list.fieldByName(QStringLiteral("TOTAL_REC"))->asFloat();
                s.parcelas.push_back(row);
            }
    }
    // tem_cheque keeps out cheques that were entered and then replaced by another means. The count
    // limit is the one somaCheques used for the sum that was checked.
    if (tem_cheque == 1 && infochq_) {
        const auto cheques = infochq_->cheques();
        for (int i = 0; i < static_cast<int>(cheques.size()) && i < qtd_cheques; ++i)
            s.cheques.push_back(
                {infochq_->proprietario(i), cheques[i].due, cheques[i].value, infochq_->banco(i), cheques[i].number});
        s.foneCheques = infochq_->E_FONE->text();
    }
    // What the receipt shows as paid by card: the sum of the card parts.
    Currency cartao;
    // Each slot gives an entry, an unused one with value 0, so the order of the parts is
    // preserved. Parts of 100 and 50 add up to 150.
    for (const CardPart& part : partes_cartao) {
        s.cartoes.push_back({part.cartao, part.parcelas, part.valor,
                             closing::sql::cardCode(shell::company().cartoes, part.cartao).toLongLong()});
        cartao += Currency::fromDouble(part.valor);
    }
    s.vlrCartao = cartao.toDouble();
    s.emTroca = em_troca;
    s.imprimir = CHK_IMPRIMIR->isChecked();
    return s;
}

void TForm_fechaVenda::limparAposVenda()
{
    // LimparVendas2
    codigoClienteSemCampo_.clear();
    codigoVendedorSemCampo_.clear();
    if (CODCLI_GERAL) {
        COD_VENDEDOR->clear();
        ED_CLIENTE->clear();
        CODCLI_GERAL->clear();
        ed_pedido->clear();
        DATA_VENDA->clear();
    }
    cliente_sem_limite = 0;
    // Limpar_cred needs the crediário widgets, which exist only for that means; the test keeps it
    // from running on null pointers.
    if (shown_ && Panel_crediario && shownPanel() == Panel_crediario)
        Limpar_cred();
    vlr_entrada = vlr_cheque = vlr_cartao = vlr_crediario = 0;
    vlr_caixa = 0;
    total_cheques = 0;
    qtd_cheques = 0;
    partes_cartao = {};
}

bool TForm_fechaVenda::queryClose()
{
    // Abandoning an exchange outside venda_pdv needs a confirmation, with No as the default. Once
    // the checks have passed, the window closes without the question. The remaining cases go
    // straight to the base class.
    if (em_troca && shell::session().venda_pdv.isEmpty() && !checks_ok
        && ui::message(QStringLiteral("Essa conclusão é um processo de TROCA. Se for fechado ou cancelado esse "
                                      "processo, não será possível ajustar o Financeiro. Deseja Realmente Fechar "
                                      "cancelando o Processo?"),
                       shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes)
        return false;
    return ui::Form::queryClose();
}
