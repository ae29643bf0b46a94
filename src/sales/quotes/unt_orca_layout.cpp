// The widgets of the quotes window, its signals and its keys.

#include "sales/quotes/unt_orca.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "sales/field_row.h"
#include "sales/quotes/quote_values.h"
#include "sales/services/headed_panel.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using sales::layout::comLupa;
using sales::layout::linhaDeCampos;
using sales::layout::lupa;

namespace {

// Zero for maxLength or width means "leave Qt's default", so edit(p, 0) gives a box with no length
// limit of its own. The width is a maximum, not a fixed size, so the box may still shrink with its
// row. With numeric set, a key filter is installed on the box; the text itself stays a string that
// the handlers must read as a number.
QLineEdit* edit(QWidget* parent, int maxLength, int width = 0, bool numeric = false)
{
    auto* e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (width > 0)
        e->setMaximumWidth(width);
    if (numeric)
        ui::installNumericKeyFilter(e);
    return e;
}

// Builds the money boxes. A read-only one also refuses focus, so Tab and the mouse pass over the
// subtotals and totals and stop only at prices and discount amounts.
ui::CurrencyEdit* valor(QWidget* parent, bool readOnly)
{
    auto* e = new ui::CurrencyEdit(parent);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(110);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Makes a dataset that lives in memory only: it gets field definitions but no connection. Text
// fields get a size of 70 and other types 0, so {"VALOR", Double} is added with size 0 and
// {"DESC_SERV", VarChar} with 70.
std::unique_ptr<db::ClientDataSet> memoria(std::initializer_list<std::pair<const char*, db::FieldType>> campos)
{
    auto ds = std::make_unique<db::ClientDataSet>();
    for (const auto& [nome, tipo] : campos)
        ds->fieldDefs().add(QString::fromLatin1(nome), tipo, tipo == db::FieldType::VarChar ? 70 : 0);
    // Comes after the loop because the dataset is created from the definitions added so far; a
    // field added later would not be part of it.
    ds->createDataSet();
    return ds;
}

// Stacks the entry row, the grid and the totals row inside a panel. Only the grid has a stretch
// factor, so it takes the spare height when the window grows and the two rows keep theirs. Passing
// w to the constructor installs the layout on the panel, so callers can ignore the returned
// pointer.
QVBoxLayout* area(QWidget* w, QLayout* entrada, QWidget* lista, QLayout* totais)
{
    auto* layout = new QVBoxLayout(w);
    layout->setSpacing(3);
    layout->addLayout(entrada);
    layout->addWidget(lista, 1);
    layout->addLayout(totais);
    return layout;
}

} // namespace

// Creates the head widgets as children of the group box, which deletes them with itself; the
// public pointers only refer to them. The box must exist before buildButtons places it in the
// window.
void TForm_orca::buildHead()
{
    Panel_cabecalho = new QGroupBox(QStringLiteral("DADOS DO ORÇAMENTO"), this);
    QWidget* p = Panel_cabecalho;
    DBEdit3 = edit(p, 10, 90);
    DBEdit3->setReadOnly(true);
    DBEdit3->setFocusPolicy(Qt::NoFocus);
    DBDateEdit1 = new ui::DateEdit(p);
    DBComboBox1 = new QComboBox(p);
    DBComboBox1->addItems(sales::quotes::quoteTypes());
    DBComboBox1->setCurrentIndex(-1); // no quote yet: the remembered type decides the layout
    // Nine characters reach at most 999,999,999, which stays below the signed 32-bit limit of
    // 2,147,483,647.
    DBEdit1 = edit(p, 9, 80, true);
    Image_cliente = lupa(p, QStringLiteral("Pesquisar Cliente (F7)"));
    // Starts read-only but, unlike DBEdit3, keeps its focus policy, because this field must be
    // reachable when the name is typed by hand. Typing here counts as an edit of the quote, see
    // connectSignals.
    Nome_cliente = edit(p, 60);
    Nome_cliente->setReadOnly(true);
    E_MAIL = edit(p, 90);
    DBC_PRAZO = new QComboBox(p);
    DBC_PRAZO->addItems(sales::quotes::deliveryTimes());
    // Qt selects the first item when an empty combo box is filled. Without this reset a new window
    // would show a delivery time that nobody chose.
    DBC_PRAZO->setCurrentIndex(-1);
    DBDateEdit3 = new ui::DateEdit(p);
    DBMemo1 = new QPlainTextEdit(p);
    DBMemo1->setMaximumHeight(44);
    // Tab moves on to the next widget instead of putting a tab character in the observation.
    DBMemo1->setTabChangesFocus(true);

    auto* g = new QVBoxLayout(p);
    g->setSpacing(2);
    g->addLayout(linhaDeCampos(p,
                               {{QStringLiteral("Orçamento Nº"), DBEdit3},
                                {QStringLiteral("Data:"), DBDateEdit1},
                                {QStringLiteral("Tipo de Orçamento:"), DBComboBox1},
                                {QStringLiteral("Cliente (F7):"), comLupa(p, DBEdit1, Image_cliente)},
                                {QStringLiteral("Nome do Cliente:"), Nome_cliente, 1}}));
    g->addLayout(linhaDeCampos(p,
                               {{QStringLiteral("E-mail:"), E_MAIL, 1},
                                {QStringLiteral("Prazo de Entrega"), DBC_PRAZO},
                                {QStringLiteral("Orç. Válido Até"), DBDateEdit3}}));
    g->addWidget(new QLabel(QStringLiteral("Observação:"), p));
    g->addWidget(DBMemo1);
}

// Builds the service half of the quote, with the same structure as buildProducts; a change to the
// behaviour of one panel usually has to be repeated in the other.
void TForm_orca::buildServices()
{
    Panel_servicos = new QGroupBox(QStringLiteral("SERVIÇOS"), this);
    QWidget* p = Panel_servicos;
    E_CODSERV = edit(p, 9, 80, true);
    Image_servico = lupa(p, QStringLiteral("Pesquisar Serviço (F7)"));
    E_DESCSERV = edit(p, 0);
    E_DESCSERV->setReadOnly(true);
    E_DESCSERV->setFocusPolicy(Qt::NoFocus);
    E_QUTSERV = edit(p, 10, 60, true);
    CURR_PRECOSERV = valor(p, false);
    BTN_INCLUIRSERV = new QPushButton(QStringLiteral("INCLUIR"), p);
    // Must be filled in before the data source below takes its pointer. AUTOCOD is in the dataset
    // but has no grid column, so it travels with the row without being shown.
    CDS_SERVICO = memoria({{"AUTOCOD", db::FieldType::Integer},
                           {"COD_SERV", db::FieldType::Integer},
                           {"DESC_SERV", db::FieldType::VarChar},
                           {"QUT_SERV", db::FieldType::Double},
                           {"VALOR", db::FieldType::Double},
                           {"TOTAL_SERV", db::FieldType::Double}});
    DBGrid3 = new ui::DBGrid(p);
    // The data source receives a bare pointer while the form keeps ownership through CDS_SERVICO.
    // Empty and refill this dataset rather than replacing the object, or the grid's source would
    // point at a deleted one.
    DBGrid3->setDataSource(new ui::DataSource(CDS_SERVICO.get(), this));
    DBGrid3->setColumns({{QStringLiteral("COD_SERV"), QStringLiteral("CÓDIGO"), QStringLiteral("#0000"), 70},
                         {QStringLiteral("DESC_SERV"), QStringLiteral("SERVIÇO"), {}, 420},
                         {QStringLiteral("QUT_SERV"), QStringLiteral("QUANT"), {}, 60},
                         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100},
                         {QStringLiteral("TOTAL_SERV"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 100}});
    DBGrid3->setRowSelect(true);
    DBGrid3->setMinimumHeight(90);
    PopupMenu2 = new QMenu(this);
    ExcluirServico1 = PopupMenu2->addAction(QStringLiteral("Excluir Serviço"));
    // Of the four totals boxes, the subtotal and total are display only, while the percentage and
    // the amount can both be typed. Each of those two has its own exit handler, wired in
    // connectSignals.
    CURR_SUBSERV = valor(p, true);
    IDDESC_SERV = edit(p, 7, 60, true);
    VLR_DESCSERV = valor(p, false);
    CURR_TOTALSERV = valor(p, true);
    area(p,
         linhaDeCampos(p,
                       {{QStringLiteral("Código (F7):"), comLupa(p, E_CODSERV, Image_servico)},
                        {QStringLiteral("Serviço:"), E_DESCSERV, 1},
                        {QStringLiteral("Quant.:"), E_QUTSERV},
                        {QStringLiteral("Preço:"), CURR_PRECOSERV},
                        {QString(), BTN_INCLUIRSERV}}),
         DBGrid3,
         linhaDeCampos(p,
                       {{QStringLiteral("Sub-Total:"), CURR_SUBSERV},
                        {QStringLiteral("Desc. %:"), IDDESC_SERV},
                        {QStringLiteral("Desconto:"), VLR_DESCSERV},
                        {QStringLiteral("Total Serviços:"), CURR_TOTALSERV}}));
}

// Builds the product half. It differs from the services panel in its code field and in the label
// for the current stock.
void TForm_orca::buildProducts()
{
    Panel_produtos = new QGroupBox(QStringLiteral("PRODUTOS"), this);
    QWidget* p = Panel_produtos;
    // Takes up to 20 characters and has no numeric filter, unlike the customer and service codes,
    // so letters can be typed here. Handlers must not assume that the text is a number.
    E_CODPROD = edit(p, 20, 120);
    Image_produto = lupa(p, QStringLiteral("Pesquisar Produto (F7)"));
    E_DESC = edit(p, 0);
    E_DESC->setReadOnly(true);
    E_DESC->setFocusPolicy(Qt::NoFocus);
    E_QUANT = edit(p, 10, 70, true);
    CurrencyEdit2 = valor(p, false);
    LBL_SALDOATUAL = new QLabel(QStringLiteral("0"), p);
    // Keeps some room for the stock figure, so that the row does not shift when a short number
    // such as 0 gives way to a longer one.
    LBL_SALDOATUAL->setMinimumWidth(60);
    BTN_INCLUIRPROD = new QPushButton(QStringLiteral("INCLUIR"), p);
    CDS_ORCA = memoria({{"AUTOCOD_ORC", db::FieldType::Integer},
                        {"CODPROD_ORC", db::FieldType::Integer},
                        {"NOMEPROD_ORC", db::FieldType::VarChar},
                        {"QUT_ORC", db::FieldType::Double},
                        {"PCUNT_ORC", db::FieldType::Double},
                        {"TOTAL_VD", db::FieldType::Double}});
    DBGrid1 = new ui::DBGrid(p);
    // Same ownership rule as for CDS_SERVICO: the form owns the dataset and the source only points
    // at it.
    DBGrid1->setDataSource(new ui::DataSource(CDS_ORCA.get(), this));
    DBGrid1->setColumns({{QStringLiteral("CODPROD_ORC"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 70},
                         {QStringLiteral("NOMEPROD_ORC"), QStringLiteral("DESCRIÇÃO DOPRODUTO"), {}, 420},
                         {QStringLiteral("QUT_ORC"), QStringLiteral("QUANT"), {}, 60},
                         {QStringLiteral("PCUNT_ORC"), QStringLiteral("PÇ. UNIT."), QStringLiteral("#,##0.00"), 100},
                         {QStringLiteral("TOTAL_VD"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 100}});
    DBGrid1->setRowSelect(true);
    DBGrid1->setMinimumHeight(90);
    PopupMenu1 = new QMenu(this);
    ExcluirProduto1 = PopupMenu1->addAction(QStringLiteral("Excluir Produto"));
    c_subtotal = valor(p, true);
    IDDESC_PROD = edit(p, 7, 60, true);
    c_vlrdesconto = valor(p, false);
    CURR_TOTALPROD = valor(p, true);
    area(p,
         linhaDeCampos(p,
                       {{QStringLiteral("Código (F7):"), comLupa(p, E_CODPROD, Image_produto)},
                        {QStringLiteral("Descrição:"), E_DESC, 1},
                        {QStringLiteral("Quant.:"), E_QUANT},
                        {QStringLiteral("Preço:"), CurrencyEdit2},
                        {QStringLiteral("Estoque Atual...:"), LBL_SALDOATUAL},
                        {QString(), BTN_INCLUIRPROD}}),
         DBGrid1,
         linhaDeCampos(p,
                       {{QStringLiteral("Sub-Total:"), c_subtotal},
                        {QStringLiteral("Desc. %:"), IDDESC_PROD},
                        {QStringLiteral("Desconto:"), c_vlrdesconto},
                        {QStringLiteral("Total Produtos:"), CURR_TOTALPROD}}));
}

// Creates the buttons and the grand total, then installs the main layout of the window. buildHead,
// buildServices and buildProducts must have run first, since their panels are placed here and
// would still be null.
void TForm_orca::buildButtons()
{
    const auto botao = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        // Inside a dialog Qt makes push buttons auto-default, so Enter in a field could press one
        // of them. Enter is used here to walk from field to field, as set up in mapKeys.
        b->setAutoDefault(false);
        return b;
    };
    btn_novo = botao(QStringLiteral("&NOVO(F4)"));
    BTN_EXCLUIR = botao(QStringLiteral("&EXCLUIR"));
    BTN_LOC = botao(QStringLiteral("&LOCALIZAR (F6)"));
    btn_ajuda = botao(QStringLiteral("&Ajuda"));
    btn_cancelar = botao(QStringLiteral("&CANCELAR"));
    Button3 = botao(QStringLiteral("IMPRIMIR (F9)"));
    Btn_email = botao(QStringLiteral("Enviar Por E-mail"));
    Btn_email->setToolTip(QStringLiteral("Prepara para Enviar o Orçamento Por E-mail"));
    BTN_CONCLUIR = botao(QStringLiteral("&Concluir Orçamento (F8)"));
    CUR_TOTALGERAL = valor(this, true);
    CUR_TOTALGERAL->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
    // Replaces the 110 pixel limit set by valor, which would be tight for the larger bold figures.
    CUR_TOTALGERAL->setMaximumWidth(160);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(Panel_cabecalho);
    // Services and products have the same stretch and share the spare height equally. Qt layouts
    // skip hidden widgets, so when one of the panels is hidden the other takes its room.
    layout->addWidget(Panel_servicos, 1);
    layout->addWidget(Panel_produtos, 1);
    auto* geral = new QHBoxLayout;
    geral->addStretch();
    geral->addWidget(new QLabel(QStringLiteral("TOTAL ORÇAMENTO"), this));
    geral->addWidget(CUR_TOTALGERAL);
    layout->addLayout(geral);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btn_novo, BTN_EXCLUIR, BTN_LOC, btn_ajuda, btn_cancelar})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {Button3, Btn_email, BTN_CONCLUIR})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    setMinimumWidth(900);
}

// Builds the search panel, which is a child of the window but not part of its layout, so it floats
// above the other widgets and needs its own size.
void TForm_orca::buildSearch()
{
    PANEL_PESQUISA =
        sales::services::headedPanel(this, QStringLiteral("Pesquisar Orçamento"), QStringLiteral("PANEL_PESQUISA"));
    QWidget* p = PANEL_PESQUISA;
    ComboBox1 = new QComboBox(p);
    // The first entry is selected as soon as the list is filled, and it is not reset here, so a
    // search starts on the quote number.
    ComboBox1->addItems(
        {QStringLiteral("Nº DO ORÇAMENTO"), QStringLiteral("NOME DO CLIENTE"), QStringLiteral("CÓD. CLIENTE")});
    Edit1 = edit(p, 60);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("&Consultar"), p);
    BTN_TODOS = new QPushButton(QStringLiteral("Mostrar Todos"), p);
    auto* fechar = new QToolButton(p);
    fechar->setText(QStringLiteral("X"));
    fechar->setToolTip(QStringLiteral("Fechar"));
    // Closing only hides the panel; its widgets, the typed text and the dataset stay in place for
    // the next time.
    connect(fechar, &QToolButton::clicked, PANEL_PESQUISA, &QWidget::hide);
    CDS_PESQG = std::make_unique<db::ClientDataSet>();
    // Unlike the two line datasets, this one is tied to the database connection and gets no field
    // definitions here. DM must therefore exist before the window is built.
    CDS_PESQG->setConnection(&DM->CONEX);
    DBGrid2 = new ui::DBGrid(p);
    DBGrid2->setDataSource(new ui::DataSource(CDS_PESQG.get(), this));
    DBGrid2->setColumns({{QStringLiteral("DATA_ORCM"), QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"), 90},
                         {QStringLiteral("COD_ORCM"), QStringLiteral("ORÇAMENTO"), QStringLiteral("#00000"), 90},
                         {QStringLiteral("CODCLI_ORCM"), QStringLiteral("CODIGO"), QStringLiteral("#00000"), 70},
                         {QStringLiteral("NOMECLI_ORCM"), QStringLiteral("CLIENTE"), {}, 300},
                         {QStringLiteral("TOTALORCA"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 100}});
    DBGrid2->setRowSelect(true);
    // The cast gives null if the panel's layout is not a vertical one; the check below then skips
    // placing the widgets instead of dereferencing null.
    auto* layout = qobject_cast<QVBoxLayout*>(PANEL_PESQUISA->layout());
    auto* linha = new QHBoxLayout;
    linha->addWidget(ComboBox1);
    linha->addWidget(Edit1, 1);
    linha->addWidget(BTN_CONSULTAR);
    linha->addWidget(BTN_TODOS);
    linha->addWidget(fechar);
    auto* dica = new QLabel(QStringLiteral("Digite e tecle Enter"), p);
    if (layout) {
        layout->addLayout(linha);
        layout->addWidget(dica);
        layout->addWidget(DBGrid2, 1);
    }
    PANEL_PESQUISA->resize(720, 300);
    // A child widget is shown together with its parent unless it was hidden explicitly, so without
    // this the panel would cover the quote when the window opens.
    PANEL_PESQUISA->hide();
}

// Builds the sending panel in the same floating, initially hidden form as the search panel. Its X
// button hides it and sends nothing.
void TForm_orca::buildEmail()
{
    Panel_email =
        sales::services::headedPanel(this, QStringLiteral("ENVIAR POR E-MAIL"), QStringLiteral("Panel_email"));
    QWidget* p = Panel_email;
    Edit3 = edit(p, 60);
    Edit4 = edit(p, 60);
    CheckBox1 = new QCheckBox(QStringLiteral("Solicitar confirmação de Leitura"), p);
    Button4 = new QPushButton(QStringLiteral("ENVIAR"), p);
    auto* fechar = new QToolButton(p);
    fechar->setText(QStringLiteral("X"));
    connect(fechar, &QToolButton::clicked, Panel_email, &QWidget::hide);
    if (auto* layout = qobject_cast<QVBoxLayout*>(Panel_email->layout())) {
        layout->addWidget(new QLabel(QStringLiteral("Orçamento Emitido Por"), p));
        layout->addWidget(Edit3);
        layout->addWidget(new QLabel(QStringLiteral("Cargo ou Função"), p));
        layout->addWidget(Edit4);
        layout->addWidget(CheckBox1);
        auto* linha = new QHBoxLayout;
        linha->addWidget(Button4);
        linha->addStretch();
        linha->addWidget(fechar);
        layout->addLayout(linha);
    }
    Panel_email->resize(300, 210);
    Panel_email->hide();
}

// Wires widgets to handlers, so all the build methods must run first: the pointers start as null
// and the grid loop dereferences them. The handlers are plain methods, which lets mapKeys call the
// same ones for F4, F6, F8 and F9.
void TForm_orca::connectSignals()
{
    connect(btn_novo, &QPushButton::clicked, this, [this] { btn_novoClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    connect(BTN_LOC, &QPushButton::clicked, this, [this] { BTN_LOCClick(); });
    connect(btn_ajuda, &QPushButton::clicked, this, [] { shell::openHelp(); });
    connect(btn_cancelar, &QPushButton::clicked, this, [this] { btn_cancelarClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Btn_email, &QPushButton::clicked, this, [this] { Btn_emailClick(); });
    connect(BTN_CONCLUIR, &QPushButton::clicked, this, [this] { BTN_CONCLUIRClick(); });
    connect(BTN_INCLUIRPROD, &QPushButton::clicked, this, [this] { BTN_INCLUIRPRODClick(); });
    connect(BTN_INCLUIRSERV, &QPushButton::clicked, this, [this] { BTN_INCLUIRSERVClick(); });
    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_TODOS, &QPushButton::clicked, this, [this] { BTN_TODOSClick(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { BTN_CONSULTARClick(); });
    // The activated signal comes only from a choice by the user, so setting the search field from
    // code does not move the focus.
    connect(ComboBox1, &QComboBox::activated, this, [this] { Edit1->setFocus(); });
    connect(DBGrid2, &ui::DBGrid::picked, this, [this] { DBGrid2DblClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Image_cliente, &QToolButton::clicked, this, [this] { pesquisarCliente(); });
    connect(Image_produto, &QToolButton::clicked, this, [this] { pesquisarProduto(); });
    connect(Image_servico, &QToolButton::clicked, this, [this] { pesquisarServico(); });
    connect(ExcluirProduto1, &QAction::triggered, this, [this] { ExcluirProduto1Click(); });
    connect(ExcluirServico1, &QAction::triggered, this, [this] { ExcluirServico1Click(); });
    for (auto [grid, menu] : {std::pair{DBGrid1, PopupMenu1}, std::pair{DBGrid3, PopupMenu2}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scrolling view Qt reports the click in viewport coordinates. Mapping from the grid
        // itself would misplace the menu by the height of the column header.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }
    // currentIndexChanged also fires when code sets the index, so updating_ must be true while the
    // type is filled in by code. The guard skips MostrarCampos too, so such code has to call it
    // itself when the visible panels should follow the new type.
    connect(DBComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (updating_)
            return;
        editar();
        MostrarCampos();
    });
    ui::onExit(DBEdit1, [this] { DBEdit1Exit(); });
    ui::onExit(E_CODPROD, [this] { E_CODPRODExit(); });
    ui::onExit(E_CODSERV, [this] { E_CODSERVExit(); });
    // E_MAILExit returns a bool, but the result is dropped here, so it cannot keep the user in the
    // field. Callers that depend on a valid address must check the result themselves.
    ui::onExit(E_MAIL, [this] { E_MAILExit(); });
    ui::onExit(IDDESC_PROD, [this] { IDDESC_PRODExit(); });
    ui::onExit(c_vlrdesconto, [this] { c_vlrdescontoExit(); });
    ui::onExit(IDDESC_SERV, [this] { IDDESC_SERVExit(); });
    ui::onExit(VLR_DESCSERV, [this] { VLR_DESCSERVExit(); });
    // Shared reaction to a change made by the user. textEdited and activated, unlike textChanged
    // and currentIndexChanged, stay silent when code fills the widgets, so showing a quote does
    // not start an edit. The product and service entry fields are left out: typing a code there
    // changes nothing in the quote yet.
    const auto tipado = [this] { editar(); };
    for (QLineEdit* e : {DBEdit1, Nome_cliente, E_MAIL, IDDESC_PROD, IDDESC_SERV})
        connect(e, &QLineEdit::textEdited, this, tipado);
    connect(c_vlrdesconto, &ui::CurrencyEdit::valueEdited, this, tipado);
    connect(VLR_DESCSERV, &ui::CurrencyEdit::valueEdited, this, tipado);
    connect(DBC_PRAZO, &QComboBox::activated, this, tipado);
    connect(DBDateEdit1, &ui::DateEdit::dateEdited, this, tipado);
    connect(DBDateEdit3, &ui::DateEdit::dateEdited, this, tipado);
    // QPlainTextEdit has no signal for user edits only; textChanged fires for text set by code as
    // well. The focus check tells them apart, so code that fills the observation while it has the
    // focus would count as typing.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (DBMemo1->hasFocus())
            editar();
    });
}

// Maps the window's keys. A mapping may carry a condition as its last argument, which lets F7 and
// Escape have several meanings: each condition asks for the focus in a different field, and only
// one widget holds the focus, so at most one applies.
void TForm_orca::mapKeys()
{
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F4, [this] { btn_novoClick(); });
    keys().map(Qt::Key_F6, [this] { BTN_LOCClick(); });
    keys().map(Qt::Key_F8, [this] { BTN_CONCLUIRClick(); });
    keys().map(Qt::Key_F9, [this] { Button3Click(); });
    keys().map(Qt::Key_F10, [this] {
        // The products panel can be hidden by the type of quote and the code field can be
        // disabled; in either case F10 does nothing.
        if (Panel_produtos->isVisible() && E_CODPROD->isEnabled())
            E_CODPROD->setFocus();
    });
    // The menu item is chosen by its name as text, so the compiler will not notice if the name
    // here and the one in the main window drift apart.
    keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
    keys().map(
        Qt::Key_F7, [this] { pesquisarCliente(); }, [this] { return DBEdit1->hasFocus(); });
    keys().map(
        Qt::Key_F7, [this] { pesquisarProduto(); }, [this] { return E_CODPROD->hasFocus(); });
    keys().map(
        Qt::Key_F7, [this] { pesquisarServico(); }, [this] { return E_CODSERV->hasFocus(); });
    // Escape ends product entry. From the percentage, Enter goes on to the discount amount and
    // then to BTN_CONCLUIR, so a quote can be finished without the mouse.
    keys().map(
        Qt::Key_Escape, [this] { IDDESC_PROD->setFocus(); }, [this] { return E_CODPROD->hasFocus(); });
    keys().map(
        Qt::Key_Escape, [this] { IDDESC_SERV->setFocus(); },
        [this] {
            // IDDESC_SERV is in its own condition, so Escape pressed there simply leaves the focus
            // where it is.
            return E_CODSERV->hasFocus() || CURR_PRECOSERV->hasFocus() || VLR_DESCSERV->hasFocus()
                || IDDESC_SERV->hasFocus();
        });
    // Escape in the search text closes only the search panel, not the window.
    keys().map(
        Qt::Key_Escape, [this] { PANEL_PESQUISA->hide(); }, [this] { return Edit1->hasFocus(); });
    // Down goes from the search text into the results, where picking a row runs DBGrid2DblClick.
    keys().map(
        Qt::Key_Down, [this] { DBGrid2->setFocus(); }, [this] { return Edit1->hasFocus(); });

    keys().enterGoesTo(DBComboBox1, DBEdit1);
    // A registered customer brings his name and e-mail: on to the delivery time
    // (leaving the code on "0" puts the focus on the name to type).
    keys().enterGoesTo(DBEdit1, DBC_PRAZO);
    keys().enterGoesTo(E_MAIL, DBC_PRAZO);
    keys().enterGoesTo(DBC_PRAZO, DBDateEdit3);
    // The next field depends on the panels in view. With services visible, alone or beside
    // products, entry starts at the service code; with products only, it starts at the product
    // code.
    keys().onEnter(DBDateEdit3, [this] {
        if (Panel_servicos->isVisible())
            E_CODSERV->setFocus();
        else
            E_CODPROD->setFocus();
    });
    // Enter walks one line from code to quantity to price and stops on the INCLUIR button. Moving
    // on also leaves the code field, so E_CODPRODExit runs on the way to the quantity.
    keys().enterGoesTo(E_CODPROD, E_QUANT);
    keys().enterGoesTo(E_QUANT, CurrencyEdit2);
    keys().enterGoesTo(CurrencyEdit2, BTN_INCLUIRPROD);
    keys().enterGoesTo(E_CODSERV, E_QUTSERV);
    keys().enterGoesTo(E_QUTSERV, CURR_PRECOSERV);
    keys().enterGoesTo(CURR_PRECOSERV, BTN_INCLUIRSERV);
    keys().enterGoesTo(IDDESC_PROD, c_vlrdesconto);
    keys().enterGoesTo(c_vlrdesconto, BTN_CONCLUIR);
    keys().enterGoesTo(Edit3, Edit4);
}
