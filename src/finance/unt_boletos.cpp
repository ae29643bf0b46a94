/*
 * Runs the slip window: three search tabs and one return tab, worked with one chosen account.
 * conta_ holds that account; CMB_CONTABOLETOChange reads it, and a search needs it unless it looks
 * for instalments without a slip. Each search tab is a SearchPage with its own list, filled by
 * pesquisar and marked in the ITEM field by ITEMClick or marcarTodas. markedRows then collects the
 * marked rows, and titlesOf joins them with conta_ and the settings typed in the account area into
 * slip titles.
 */
#include "finance/unt_boletos.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/slip/bank_rules.h"
#include "finance/slip/slip_error.h"
#include "finance/slip/slip_report.h"
#include "finance/slip_return.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/key_filters.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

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
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using finance::slips::SlipList;

namespace {

// A closed field only shows the account's data. Disabled text would normally turn grey, so the
// style sheet keeps it black on a grey ground. The open fields can be changed for the run.
QLineEdit* accountEdit(QWidget* parent, int width, bool open)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(width);
    if (!open) {
        edit->setEnabled(false);
        edit->setStyleSheet(QStringLiteral("background: #d4d0c8; color: black;"));
    }
    return edit;
}

// ITEM has to stay first: it gets the check box through front(), and buildSearchPage takes a click
// in column 0 as a change of the mark. The list without slips ends with the payment columns, the
// others with the slip's number, its bank and the remittance state. Only the former pads the
// customer code, so 42 shows as 00042.
std::vector<ui::GridColumn> listColumns(bool semBoleto)
{
    std::vector<ui::GridColumn> columns = {
        {QStringLiteral("ITEM"), QStringLiteral("***"), {}, 34, Qt::AlignCenter},
        {QStringLiteral("CODCLI_REC"), QStringLiteral("CODIGO"), semBoleto ? QStringLiteral("00000") : QString(), 64},
        {QStringLiteral("NOME_CLI"), QStringLiteral("CLIENTE"), {}, 230},
        {QStringLiteral("CODPED_REC"), QStringLiteral("Docto"), {}, 64},
        {QStringLiteral("N_PARC"), QStringLiteral("PARC"), {}, 44},
        {QStringLiteral("VLR_REC"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 90},
        {QStringLiteral("VENC_REC"), QStringLiteral("VENCTO"), {}, 84},
    };
    columns.front().kind = ui::GridColumn::CheckBox;
    if (semBoleto) {
        columns.push_back({QStringLiteral("FORM_PAG"), QStringLiteral("FORMA PAGTO"), {}, 100});
        columns.push_back({QStringLiteral("MEIO_PAGTO_REC"), QStringLiteral("MEIO PAGTO"), {}, 110});
    } else {
        columns.push_back({QStringLiteral("NS_NUMCONTRL_REC"), QStringLiteral("NOSSO Nº"), {}, 90});
        columns.push_back({QStringLiteral("BANCO_BOLETO_REC"), QStringLiteral("BANCO"), {}, 140});
        columns.push_back({QStringLiteral("INVREME_REC"), QStringLiteral("REMETIDO"), {}, 76});
    }
    return columns;
}

} // namespace

TForm_boletos::TForm_boletos(QWidget* parent) : ui::Form(parent), CDS_RETORNO(std::make_unique<db::ClientDataSet>())
{
    setObjectName(QStringLiteral("Form_boletos"));
    setCaption(QStringLiteral("QUIRANOVA - BOLETOS"));
    // ITEM is added to each list as an internal field beside those the query returns, and the
    // marks are kept in it. The lists have to exist before buildWindow, which hands their pointers
    // to the data sources.
    for (SearchPage* page : {&dupl, &gerados, &remessa}) {
        page->cds = std::make_unique<db::ClientDataSet>();
        page->cds->setConnection(&DM->CONEX);
        page->cds->addInternalField(QStringLiteral("ITEM"), db::FieldType::Integer);
    }
    finance::slips::createReturnList(*CDS_RETORNO);
    buildWindow();
    finance::mapWindowKeys(*this);
}

TForm_boletos::~TForm_boletos() = default;

QWidget* TForm_boletos::buildAccountArea()
{
    auto* area = new QGroupBox(this);
    CMB_CONTABOLETO = new QComboBox(area);
    CMB_CONTABOLETO->setMinimumWidth(260);
    ED_AGENCIA = accountEdit(area, 70, false);
    ED_DIG_AGENCIA = accountEdit(area, 30, false);
    ED_NUM_CONTA = accountEdit(area, 100, false);
    ED_DIG_CONTA = accountEdit(area, 30, false);
    ED_CONVENIO = accountEdit(area, 90, false);
    ED_VARIACAO = accountEdit(area, 60, false);
    ED_ACEITE = accountEdit(area, 50, false);
    ED_ESPECIE = accountEdit(area, 50, false);
    ED_DIAS_PROTESTO = accountEdit(area, 50, true);
    ED_MULTA = accountEdit(area, 70, true);
    ED_JUROS = accountEdit(area, 70, true);
    ED_DESCONTO = accountEdit(area, 70, true);
    for (QLineEdit* e : {ED_DIAS_PROTESTO, ED_MULTA, ED_JUROS, ED_DESCONTO})
        ui::installNumericKeyFilter(e);
    MEMO_MENSAGEM = new QPlainTextEdit(area);
    MEMO_MENSAGEM->setMaximumHeight(52);

    auto* grid = new QGridLayout(area);
    int column = 0;
    // Puts a caption in the given row and its widget in the row below, then moves on by the span.
    // The first pair of rows fills columns 0 to 9: two for the combo box and one for each of the
    // eight fields after it.
    const auto add = [&grid, &column, area](int row, const QString& caption, QWidget* widget, int span = 1) {
        grid->addWidget(new QLabel(caption, area), row, column, 1, span);
        grid->addWidget(widget, row + 1, column, 1, span);
        column += span;
    };
    add(0, QStringLiteral("CONTA BOLETO:"), CMB_CONTABOLETO, 2);
    add(0, QStringLiteral("Agência"), ED_AGENCIA);
    add(0, QStringLiteral("DG"), ED_DIG_AGENCIA);
    add(0, QStringLiteral("Nº da Conta"), ED_NUM_CONTA);
    add(0, QStringLiteral("DG"), ED_DIG_CONTA);
    add(0, QStringLiteral("Convênio"), ED_CONVENIO);
    add(0, QStringLiteral("Variação"), ED_VARIACAO);
    add(0, QStringLiteral("Aceite"), ED_ACEITE);
    add(0, QStringLiteral("Espécie"), ED_ESPECIE);
    // The second pair of rows starts again at the left: its four fields take columns 0 to 3 and
    // the message, seven wide, columns 4 to 10.
    column = 0;
    add(2, QStringLiteral("Dias p/ Protesto:"), ED_DIAS_PROTESTO);
    add(2, QStringLiteral("Multa (%)"), ED_MULTA);
    add(2, QStringLiteral("Juros(%)"), ED_JUROS);
    add(2, QStringLiteral("Descto (% )"), ED_DESCONTO);
    add(2, QStringLiteral("MENSAGEM ( complemente se necessário )"), MEMO_MENSAGEM, 7);
    // Column 10 holds no field in the first pair of rows, so the spare width goes to the message
    // box alone.
    grid->setColumnStretch(10, 1);
    // activated comes only from a choice by the operator, so clearing and filling the combo box in
    // formShow does not read an account.
    connect(CMB_CONTABOLETO, &QComboBox::activated, this, [this] { CMB_CONTABOLETOChange(); });
    // The message may have several lines, which titleOf later splits at the line breaks, so Enter
    // has to stay with this box.
    keys().enterTakenBy(MEMO_MENSAGEM);
    return area;
}

// The connections keep a reference to page, so it has to live as long as the window, as dupl,
// gerados and remessa do. Its cds must already be set, because the data source takes the pointer
// here.
void TForm_boletos::buildSearchPage(SearchPage& page, QWidget* tab, const QStringList& choices)
{
    page.chooser = new QComboBox(tab);
    page.chooser->addItems(choices);
    page.chooser->setMinimumWidth(420);
    page.Panel_datas = new QWidget(tab);
    page.de = new ui::DateEdit(page.Panel_datas);
    page.ate = new ui::DateEdit(page.Panel_datas);
    auto* datas = new QHBoxLayout(page.Panel_datas);
    datas->setContentsMargins(0, 0, 0, 0);
    datas->addWidget(page.de);
    datas->addWidget(new QLabel(QStringLiteral("até"), page.Panel_datas));
    datas->addWidget(page.ate);
    datas->addStretch();
    page.Panel_cliente = new QWidget(tab);
    page.codigo = new QLineEdit(page.Panel_cliente);
    page.codigo->setMaximumWidth(100);
    ui::installNumericKeyFilter(page.codigo);
    auto* cliente = new QHBoxLayout(page.Panel_cliente);
    cliente->setContentsMargins(0, 0, 0, 0);
    cliente->addWidget(new QLabel(QStringLiteral("Código do Cliente:"), page.Panel_cliente));
    cliente->addWidget(page.codigo);
    cliente->addStretch();
    // Both panels at the same spot: the chooser says which shows.
    page.panels = new QStackedLayout;
    page.panels->addWidget(page.Panel_datas);
    page.panels->addWidget(page.Panel_cliente);
    page.pesquisar = new QPushButton(QStringLiteral("Pesquisar"), tab);
    page.pesquisar->setAutoDefault(false);

    page.source = new ui::DataSource(page.cds.get(), this);
    page.grid = new ui::DBGrid(tab);
    page.grid->setDataSource(page.source);
    // The page is told apart by its address: dupl is the one that lists instalments without a
    // slip.
    page.grid->setColumns(listColumns(&page == &dupl));

    auto* search = new QHBoxLayout;
    search->addWidget(page.chooser);
    search->addLayout(page.panels, 1);
    search->addWidget(page.pesquisar);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(search);
    layout->addWidget(page.grid, 1);

    // Connected after the choices are added, since the first item changes the current index and
    // showSearchPanel would move the focus while the window is still being built.
    connect(page.chooser, &QComboBox::currentIndexChanged, this, [this, &page] { showSearchPanel(page); });
    connect(page.pesquisar, &QPushButton::clicked, this, [this, &page] { pesquisar(page); });
    connect(page.grid, &QAbstractItemView::clicked, this, [this, &page](const QModelIndex& index) {
        if (index.column() == 0)
            ITEMClick(page);
    });
    keys().onEnter(page.codigo, [this, &page] { pesquisar(page); });
    keys().onEnter(page.ate, [this, &page] { pesquisar(page); });
}

void TForm_boletos::showSearchPanel(SearchPage& page)
{
    // The words of the choice decide the panel, while pesquisar goes by the position of the choice
    // on the first two tabs and by remittanceList on the third. A change to the wording or the
    // order of the choices has to respect both.
    const bool byCustomer = page.chooser->currentText().contains(QStringLiteral("POR CLIENTE"));
    page.panels->setCurrentWidget(byCustomer ? page.Panel_cliente : page.Panel_datas);
    (byCustomer ? static_cast<QWidget*>(page.codigo) : page.de)->setFocus();
}

QWidget* TForm_boletos::buildReturnPage()
{
    Tab_retorno = new QWidget(PageControl1);
    BTN_OBTER_ARQUIVO = new QPushButton(QStringLiteral("OBTER O ARQUIVO REMESSA..."), Tab_retorno);
    LBL_NOMEARQUIVO = new QLabel(Tab_retorno);
    LBL_NOMEARQUIVO->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LBL_TOTALBOLETOS = new QLabel(QStringLiteral("0"), Tab_retorno);
    BTN_EFETUAR_BAIXA = new QPushButton(QStringLiteral("EFETUAR BAIXA"), Tab_retorno);
    BTN_IMPRIMIR_RETORNO = new QPushButton(QStringLiteral("Imprimir"), Tab_retorno);
    DS_RETORNO = new ui::DataSource(CDS_RETORNO.get(), this);
    DBGrid_retorno = new ui::DBGrid(Tab_retorno);
    DBGrid_retorno->setDataSource(DS_RETORNO);
    DBGrid_retorno->setRowSelect(true);
    // These names have to match the fields of CDS_RETORNO, which the constructor sets up through
    // createReturnList before the window is built.
    DBGrid_retorno->setColumns({{QStringLiteral("CODIGO"), {}, {}, 60},
                                {QStringLiteral("CLIENTE"), {}, {}, 150},
                                {QStringLiteral("DOCTO"), {}, {}, 64},
                                {QStringLiteral("PARC"), {}, {}, 44},
                                {QStringLiteral("VALOR"), {}, {}, 76},
                                {QStringLiteral("VENCTO"), {}, {}, 72},
                                {QStringLiteral("JUROS/MULTA"), {}, {}, 88},
                                {QStringLiteral("DESCTO"), {}, {}, 64},
                                {QStringLiteral("DATA PAGTO"), {}, {}, 76},
                                {QStringLiteral("RECEBIDO"), {}, {}, 76},
                                {QStringLiteral("NOSSO NÚMERO"), {}, {}, 110},
                                {QStringLiteral("BANCO"), {}, {}, 50},
                                {QStringLiteral("ITEM"), {}, {}, 36},
                                {QStringLiteral("OCORRENCIA"), {}, {}, 158}});
    PopupMenu_retorno = new QMenu(this);
    ExportarExcel1 = PopupMenu_retorno->addAction(QStringLiteral("Exportar para o Excel"));
    DBGrid_retorno->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_retorno, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu_retorno->popup(DBGrid_retorno->viewport()->mapToGlobal(at)); });
    connect(ExportarExcel1, &QAction::triggered, this, [this] { ExportarExcel1Click(); });
    connect(BTN_OBTER_ARQUIVO, &QPushButton::clicked, this, [this] { BTN_OBTER_ARQUIVOClick(); });
    connect(BTN_EFETUAR_BAIXA, &QPushButton::clicked, this, [this] { BTN_EFETUAR_BAIXAClick(); });
    connect(BTN_IMPRIMIR_RETORNO, &QPushButton::clicked, this, [this] { BTN_IMPRIMIR_RETORNOClick(); });

    auto* top = new QHBoxLayout;
    top->addWidget(BTN_OBTER_ARQUIVO);
    top->addWidget(LBL_NOMEARQUIVO, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total de Boletos:"), Tab_retorno));
    bottom->addWidget(LBL_TOTALBOLETOS);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Efetue a Baixa Automática dos Boletos Pagos ==>"), Tab_retorno));
    bottom->addWidget(BTN_EFETUAR_BAIXA);
    bottom->addWidget(BTN_IMPRIMIR_RETORNO);
    auto* layout = new QVBoxLayout(Tab_retorno);
    layout->addLayout(top);
    layout->addWidget(DBGrid_retorno, 1);
    layout->addLayout(bottom);
    return Tab_retorno;
}

void TForm_boletos::buildWindow()
{
    PageControl1 = new QTabWidget(this);
    Tab_dupl = new QWidget(PageControl1);
    Tab_bol_gerado = new QWidget(PageControl1);
    Tab_remessa = new QWidget(PageControl1);
    buildSearchPage(dupl, Tab_dupl,
                    {QStringLiteral("PESQUISAR DUPLICATAS SEM BOLETOS, COM VENCIMENTO ENTRE"),
                     QStringLiteral("PESQUISAR DUPLICATAS SEM BOLETOS POR CLIENTE")});
    buildSearchPage(gerados, Tab_bol_gerado,
                    {QStringLiteral("PESQUISAR BOLETOS JÁ GERADOS, COM VENCIMENTO ENTRE"),
                     QStringLiteral("PESQUISAR BOLETOS JÁ GERADOS POR CLIENTE")});
    buildSearchPage(remessa, Tab_remessa, finance::slips::remittanceChoices());
    CMB_TIPOREMESSA = new QComboBox(Tab_remessa);
    CMB_TIPOREMESSA->addItems({QStringLiteral("Registro de Título no Banco"), QStringLiteral("Baixar Título"),
                               QStringLiteral("Conceder Abatimento"), QStringLiteral("Cancelar Abatimento"),
                               QStringLiteral("Alterar Vencimento"), QStringLiteral("Conceder Desconto"),
                               QStringLiteral("Cancelar Desconto"), QStringLiteral("Protestar"),
                               QStringLiteral("Cancelar Instrução Protesto"),
                               QStringLiteral("Alterar Nome Endereco Sacado"), QStringLiteral("Dispensar Juros")});
    BTN_INICIAR_REMESSA = new QPushButton(QStringLiteral("INICIAR REMESSA"), Tab_remessa);
    auto* instruction = new QHBoxLayout;
    instruction->addWidget(new QLabel(QStringLiteral("Instrução da Remessa:"), Tab_remessa));
    instruction->addWidget(CMB_TIPOREMESSA);
    instruction->addStretch();
    instruction->addWidget(BTN_INICIAR_REMESSA);
    // Relies on buildSearchPage having given this tab a QVBoxLayout. With another kind of layout
    // there, the unchecked cast would be undefined behaviour.
    static_cast<QVBoxLayout*>(Tab_remessa->layout())->addLayout(instruction);
    connect(BTN_INICIAR_REMESSA, &QPushButton::clicked, this, [this] { BTN_INICIAR_REMESSAClick(); });

    PageControl1->addTab(Tab_dupl, QStringLiteral("DUPLICATAS SEM BOLETOS"));
    PageControl1->addTab(Tab_bol_gerado, QStringLiteral("BOLETOS JÁ GERADOS"));
    PageControl1->addTab(Tab_remessa, QStringLiteral("ENVIAR REMESSA"));
    PageControl1->addTab(buildReturnPage(), QStringLiteral("LER RETORNO"));
    // Connected only once the tabs are in, because adding the first tab already changes the
    // current one, and PageControl1Change uses buttons that are created further down.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    PopupMenu_gerados = new QMenu(this);
    RetirarBoleto1 = PopupMenu_gerados->addAction(QStringLiteral("Retirar Boleto Gerado"));
    DarBaixa1 = PopupMenu_gerados->addAction(QStringLiteral("Dá baixa no Boleto (duplo click )"));
    SegundaVia1 = PopupMenu_gerados->addAction(QStringLiteral("Imprimir 2ª Via direta"));
    gerados.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gerados.grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu_gerados->popup(gerados.grid->viewport()->mapToGlobal(at)); });
    connect(RetirarBoleto1, &QAction::triggered, this, [this] { RetirarBoleto1Click(); });
    connect(DarBaixa1, &QAction::triggered, this, [this] { DarBaixa1Click(); });
    connect(SegundaVia1, &QAction::triggered, this, [this] { SegundaVia1Click(); });
    // Column 0 is left out because a click there changes the mark; a double click on the check box
    // must not start a settlement as well.
    connect(gerados.grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() != 0)
            DarBaixa1Click();
    });

    BTN_MARCAR = new QPushButton(QStringLiteral("Marcar todas"), this);
    BTN_DESMARCAR = new QPushButton(QStringLiteral("Desmarcar Todas"), this);
    BTN_GERAR = new QPushButton(QStringLiteral("GERAR"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    BTN_PDF = new QPushButton(QStringLiteral("CRIAR EM PDF"), this);
    Panel_PDF = new QGroupBox(QStringLiteral("Defina o Tipo de Arquivo PDF"), this);
    BTN_PDF_CLIENTE = new QPushButton(QStringLiteral("Criar PDF Por Cliente"), Panel_PDF);
    BTN_PDF_TODOS = new QPushButton(QStringLiteral("Criar PDF Agrupando Todos"), Panel_PDF);
    auto* pdf = new QHBoxLayout(Panel_PDF);
    pdf->addWidget(BTN_PDF_CLIENTE);
    pdf->addWidget(BTN_PDF_TODOS);
    Panel_PDF->hide();
    // In a dialog Enter can press a button that has autoDefault set. Enter starts the searches
    // here, so it is turned off for these buttons.
    for (QPushButton* b : {BTN_MARCAR, BTN_DESMARCAR, BTN_GERAR, BTN_IMPRIMIR, BTN_PDF, BTN_PDF_CLIENTE, BTN_PDF_TODOS,
                           BTN_INICIAR_REMESSA, BTN_OBTER_ARQUIVO, BTN_EFETUAR_BAIXA, BTN_IMPRIMIR_RETORNO})
        b->setAutoDefault(false);
    connect(BTN_MARCAR, &QPushButton::clicked, this, [this] { marcarTodas(true); });
    connect(BTN_DESMARCAR, &QPushButton::clicked, this, [this] { marcarTodas(false); });
    connect(BTN_GERAR, &QPushButton::clicked, this, [this] { BTN_GERARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(BTN_PDF, &QPushButton::clicked, this, [this] { BTN_PDFClick(); });
    connect(BTN_PDF_CLIENTE, &QPushButton::clicked, this, [this] { CriarPDFPorCliente(); });
    connect(BTN_PDF_TODOS, &QPushButton::clicked, this, [this] { CriarPDFAgrupandoTodos(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BTN_MARCAR);
    bottom->addWidget(BTN_DESMARCAR);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Gera boletos das Duplicatas que foram Marcadas ==> "), this));
    bottom->addWidget(BTN_GERAR);
    bottom->addWidget(BTN_IMPRIMIR);
    bottom->addWidget(BTN_PDF);
    auto* footer = new QHBoxLayout;
    footer->addWidget(Panel_PDF);
    footer->addStretch();
    auto* version = new QLabel(QStringLiteral("Versão do Gerador: 1.2 Beta"), this);
    version->setEnabled(false);
    footer->addWidget(version, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildAccountArea());
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);
    layout->addLayout(footer);
    resize(1180, 660);
    // Called once by hand, as no tab change has reached the handler yet and the buttons need their
    // state for the first tab.
    PageControl1Change();
}

void TForm_boletos::formShow()
{
    // Only a missing or invalid date is filled in, so dates typed before an earlier closing stay.
    // The range runs one month from today; from 31 January it ends on the last day of February,
    // because addMonths keeps within the month's length.
    for (SearchPage* page : {&dupl, &gerados, &remessa}) {
        if (!page->de->hasValidDate())
            page->de->setDate(hoje);
        if (!page->ate->hasValidDate())
            page->ate->setDate(hoje.addMonths(1));
    }
    CMB_CONTABOLETO->clear();
    try {
        QStringList items;
        for (const auto& [autocod, name] : finance::slips::slipAccounts(DM->CONEX))
            items << finance::slips::accountItem(autocod, name);
        items.sort();
        CMB_CONTABOLETO->addItems(items);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Adding items to an empty combo box selects the first one. The selection is taken away so
    // that the operator has to choose, and no account seems to be chosen before it has been read.
    CMB_CONTABOLETO->setCurrentIndex(-1);
    CMB_CONTABOLETO->setFocus();
    if (CMB_CONTABOLETO->count() == 0)
        shell::tell(QStringLiteral("Favor, crie uma CONTA BOLETO para poder gerá-los. Faça isso acessando ao menu "
                                   "CADASTROS/CONTA BOLETO"),
                    ui::Icon::Warning);
}

void TForm_boletos::CMB_CONTABOLETOChange()
{
    // Dropped first, so an item without a valid code or a failed read leaves no account instead of
    // the previous one.
    conta_.reset();
    const int autocod = finance::slips::accountOfItem(CMB_CONTABOLETO->currentText());
    try {
        if (autocod > 0)
            conta_ = finance::slips::readSlipAccount(DM->CONEX, autocod);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    fillAccountEdits();
    // The slips listed or generated so far are another account's: printed with
    // this account's bank data their bar codes would be wrong.
    titulos.clear();
    // The list of instalments without a slip is not filtered by account, so a change of account
    // does not affect it and it is not read again.
    if (conta_) {
        refreshList(gerados);
        refreshList(remessa);
    }
}

// Without an account a default one stands in, and the four editable numbers are left blank so that
// a 0 does not look like a setting. Each call also replaces what the operator had typed in these
// fields and in the message for the previous account.
void TForm_boletos::fillAccountEdits()
{
    const finance::slips::SlipAccount a = conta_.value_or(finance::slips::SlipAccount{});
    ED_AGENCIA->setText(a.agencia);
    ED_DIG_AGENCIA->setText(a.digAgencia);
    ED_NUM_CONTA->setText(a.numConta);
    ED_DIG_CONTA->setText(a.digConta);
    ED_CONVENIO->setText(a.convenio);
    ED_VARIACAO->setText(a.variacao);
    ED_ACEITE->setText(a.aceite);
    ED_ESPECIE->setText(a.especie);
    ED_DIAS_PROTESTO->setText(conta_ ? QString::number(a.diasProtesto) : QString());
    const auto percent = [this](double value) {
        return conta_ ? base::formatFloat(QStringLiteral("0.00"), value) : QString();
    };
    ED_MULTA->setText(percent(a.multa));
    ED_JUROS->setText(percent(a.juros));
    ED_DESCONTO->setText(percent(a.desconto));
    MEMO_MENSAGEM->setPlainText(a.mensagem);
}

// The check to pass before using what dereferences conta_, such as cedente or titlesOf. It tells
// the operator itself, so on false the caller only has to stop.
bool TForm_boletos::hasAccount(bool focus)
{
    if (conta_)
        return true;
    shell::tell(QStringLiteral("Favor escolha a CONTA BOLETO!"), ui::Icon::Warning);
    if (focus)
        CMB_CONTABOLETO->setFocus();
    return false;
}

// Reads the fields and not conta_, so what the operator changed for this run is what counts. Empty
// or non-numeric days become 0, and titleOf then sets no protest date.
finance::slips::RunSettings TForm_boletos::runSettings() const
{
    finance::slips::RunSettings run;
    run.diasProtesto = ED_DIAS_PROTESTO->text().trimmed().toInt();
    run.multa = base::parseAmount(ED_MULTA->text());
    run.juros = base::parseAmount(ED_JUROS->text());
    run.desconto = base::parseAmount(ED_DESCONTO->text());
    run.mensagem = MEMO_MENSAGEM->toPlainText();
    return run;
}

// Precondition: an account is chosen, as conta_ is dereferenced directly.
slip::Beneficiary TForm_boletos::cedente() const
{
    return finance::slips::beneficiaryOf(*conta_, finance::slips::companyShop());
}

// Keeps the buttons in step with the tab: marking works on the three search tabs, generating only
// on instalments without a slip, printing on those and on generated slips, and PDF files only on
// generated slips.
void TForm_boletos::PageControl1Change()
{
    QWidget* page = PageControl1->currentWidget();
    const bool lists = page != Tab_retorno;
    BTN_MARCAR->setEnabled(lists);
    BTN_DESMARCAR->setEnabled(lists);
    BTN_GERAR->setEnabled(page == Tab_dupl);
    BTN_IMPRIMIR->setEnabled(page == Tab_dupl || page == Tab_bol_gerado);
    BTN_PDF->setEnabled(page == Tab_bol_gerado);
}

// Gives null on the return tab, which has no SearchPage, so the result has to be tested before
// use, as marcarTodas does.
TForm_boletos::SearchPage* TForm_boletos::paginaAtiva()
{
    QWidget* page = PageControl1->currentWidget();
    if (page == Tab_dupl)
        return &dupl;
    if (page == Tab_bol_gerado)
        return &gerados;
    if (page == Tab_remessa)
        return &remessa;
    return nullptr;
}

// Turns the choice and the fields of a page into a SlipList and a ListFilter and opens the page's
// list with the resulting statement. Each check returns before page.cds is touched, so a refused
// search leaves the rows found earlier on the screen.
void TForm_boletos::pesquisar(SearchPage& page)
{
    finance::slips::ListFilter filter;
    std::optional<SlipList> list;
    if (&page == &remessa) {
        // The call also sets filter.byCustomer. Picking a separator ends here without a message.
        list = finance::slips::remittanceList(page.chooser->currentIndex(), &filter.byCustomer);
        if (!list)
            return;
    } else {
        list = &page == &dupl ? SlipList::SemBoleto : SlipList::Gerados;
        // Position 1 is the choice by customer, the second caption buildWindow gives to both of
        // these tabs.
        filter.byCustomer = page.chooser->currentIndex() == 1;
    }
    // Instalments without a slip are searched over all accounts, so filter.account stays 0 for
    // them and the operator need not choose one first.
    if (list != SlipList::SemBoleto) {
        if (!conta_) {
            shell::tell(QStringLiteral("Favor, informe a CONTA BOLETO a ser usada na Pesquisa!"), ui::Icon::Warning);
            CMB_CONTABOLETO->setFocus();
            return;
        }
        filter.account = conta_->autocod;
    }
    if (filter.byCustomer) {
        bool ok = false;
        // toInt fails on empty text and on a number too large for an int, so both end in the
        // warning and not in a search for customer 0.
        filter.customer = page.codigo->text().trimmed().toInt(&ok);
        if (!ok) {
            shell::showWarning(QStringLiteral("Informe o código do cliente."), page.codigo);
            return;
        }
    } else {
        filter.from = page.de->date();
        filter.to = page.ate->date();
        if (!filter.from.isValid() || !filter.to.isValid()) {
            shell::showWarning(QStringLiteral("Informe as datas de vencimento da pesquisa."), page.de);
            return;
        }
    }
    try {
        customers::openWith(*page.cds, finance::slips::listStatement(*list, filter));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// A page that was never searched stays empty. Otherwise pesquisar runs with what the page's fields
// hold now, which may differ from the search that filled the list, and it may show its warnings.
void TForm_boletos::refreshList(SearchPage& page)
{
    if (page.cds->isActive())
        pesquisar(page);
}

// Changes the list's current record, so it relies on the click having moved the list to the
// clicked row. An unopened or empty list has no record to edit and is left alone.
void TForm_boletos::ITEMClick(SearchPage& page)
{
    db::ClientDataSet& list = *page.cds;
    if (!list.isActive() || list.isEmpty())
        return;
    db::Field* item = list.fieldByName(QStringLiteral("ITEM"));
    // Whatever is not 1 becomes 1, so a row that was never marked counts as unmarked.
    const int marked = item->asInteger() == 1 ? 0 : 1;
    list.edit();
    item->setAsInteger(marked);
    list.post();
    // Moves the current cell to column 1 of the same row, so the check box cell does not stay the
    // current one.
    page.grid->setCurrentIndex(page.grid->model()->index(page.grid->currentIndex().row(), 1));
}

void TForm_boletos::marcarTodas(bool marcar)
{
    SearchPage* page = paginaAtiva();
    if (!page || !page->cds->isActive())
        return;
    db::ClientDataSet& list = *page->cds;
    // The loop moves the cursor through the whole list, so the operator's place is kept in a
    // bookmark, and with the controls disabled the grid does not follow each step. Going back
    // before they are enabled lets the grid return on the same row.
    const db::ClientDataSet::Bookmark at = list.bookmark();
    list.disableControls();
    for (list.first(); !list.eof(); list.next()) {
        list.edit();
        list.fieldByName(QStringLiteral("ITEM"))->setAsInteger(marcar ? 1 : 0);
        list.post();
    }
    list.gotoBookmark(at);
    list.enableControls();
}

// Returns copies in list order, so later changes to the list do not reach them. An unopened list
// gives no rows and ends in the same refusal as one without marks. The refusal is shown here, so
// an empty result needs no second message. The list's cursor is moved during the walk and put back
// afterwards.
std::vector<finance::slips::SlipRow> TForm_boletos::markedRows(db::ClientDataSet& list, const QString& refusal) const
{
    std::vector<finance::slips::SlipRow> rows;
    if (list.isActive()) {
        const db::ClientDataSet::Bookmark at = list.bookmark();
        list.disableControls();
        for (list.first(); !list.eof(); list.next()) {
            finance::slips::SlipRow row = finance::slips::slipRowOf(list);
            if (row.marcado)
                rows.push_back(row);
        }
        list.gotoBookmark(at);
        list.enableControls();
    }
    if (rows.empty())
        shell::tell(refusal, ui::Icon::Warning);
    return rows;
}

// Gives one title for each row, in the same order. The settings are read once before the loop, so
// the slips of a run share the same terms, and hoje is the document date of them all. An account
// has to be chosen, because conta_ is dereferenced for each row.
std::vector<slip::Title> TForm_boletos::titlesOf(const std::vector<finance::slips::SlipRow>& rows,
                                                 slip::Occurrence occurrence) const
{
    const finance::slips::RunSettings run = runSettings();
    std::vector<slip::Title> titles;
    for (const finance::slips::SlipRow& row : rows)
        titles.push_back(finance::slips::titleOf(row, *conta_, run, occurrence, hoje));
    return titles;
}
