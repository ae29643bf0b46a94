/*
 * Runs the window that records payments to one employee, grouped in periods that are opened and
 * closed. Control goes down three levels: the typed code sets codfunc_ and salario_, that reopens
 * CDS_PAGTOMESTRE with the employee's periods, and the current period's key reopens CDS_PAGTO with
 * its payments, from which the figures are worked out. Both datasets are read-only: changes go
 * through the pagto_func functions, and the affected level is then opened again. Moving the cursor
 * enters the same path through AfterScroll, so labels and buttons follow the datasets.
 */
#include "registers/staff/unt_pagtoFunc.h"

#include "data/unt_mod.h"
#include "platform/db/aggregate.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/subscribe.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/wait_cursor.h"
#include "registers/staff/pagto_func_rules.h"
#include "registers/staff/unt_eliminar.h"
#include "registers/staff/unt_rel_comprov_pagfunc.h"
#include "registers/staff/unt_rel_relatorio_pagto.h"
#include "reports/unt_impressao.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown by each figure until something is loaded, and put back in LBL_SALARIO when the employee is
// cleared. The other three figures take their later texts from calculaSaldo.
const QString kZero = QStringLiteral("R$ 0,00");

QLabel* figure(QWidget* parent)
{
    auto* label = new QLabel(kZero, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

} // namespace

// The order matters. The datasets come first because buildWindow passes their raw pointers to the
// data sources, and the event subscriptions come last because their handlers write to the widgets.
TForm_PagtoFunc::TForm_PagtoFunc(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_PagtoFunc"));
    setCaption(QStringLiteral("QUIRANOVA - SISTEMA COMERCIAL"));

    CDS_PAGTOMESTRE = std::make_unique<db::ClientDataSet>();
    CDS_PAGTOMESTRE->setConnection(&DM->CONEX);
    // The order by key is what lets last() in reabrePeriodos land on the newest period.
    CDS_PAGTOMESTRE->setCommandText(
        QStringLiteral("SELECT * FROM PAGTO_FUNC where codfunc=:CODFUNC ORDER BY AUTCOD_PG"));
    CDS_PAGTOMESTRE->setReadOnly(true);
    CDS_PAGTO = std::make_unique<db::ClientDataSet>();
    CDS_PAGTO->setConnection(&DM->CONEX);
    // The parameter takes the key of the current period, set in reabrePagamentos. The order by key
    // puts the newest payment last, where BTN_INCLUIRClick looks for it.
    CDS_PAGTO->setCommandText(
        QStringLiteral("SELECT * FROM PAGTO_FUNC_DET WHERE CODPG_PGD=:AUTCOD_PG ORDER BY AUTCOD_PGD"));
    CDS_PAGTO->setReadOnly(true);
    // Calcula_saldo reads this sum by name, so the two names must agree.
    CDS_PAGTO->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(VALOR)"));

    // Gets no command text here, because the dataset is handed to pagto_func::openReport together
    // with the filter for each report.
    CDS_RELATORIO = std::make_unique<db::ClientDataSet>();
    CDS_RELATORIO->setConnection(&DM->CONEX);
    CDS_RELATORIO->setReadOnly(true);

    buildWindow();
    // Must follow buildWindow, which sets the leftColumn_ that the panel is added to.
    buildReportPanel();

    // Covers moves made with the navigator. Code that reopens the periods calls the handler
    // directly as well, so it does not depend on this event being raised.
    subscriptions_.push_back(db::subscribe(*CDS_PAGTOMESTRE, db::DataSetEvent::AfterScroll,
                                           [this](db::ClientDataSet&) { CDS_PAGTOMESTREAfterScroll(); }));
    subscriptions_.push_back(
        db::subscribe(*CDS_PAGTO, db::DataSetEvent::AfterScroll, [this](db::ClientDataSet&) { Calcula_saldo(); }));
    subscriptions_.push_back(shell::pick::subscribe(shell::pick::Tag{pesq_funcionario::FORM_PAGTO_FUNCIONARIO, {}},
                                                    [this](const shell::pick::PickedRow& row) {
                                                        ED_CODFUNC->setText(row.value(QStringLiteral("AUTCOD_VDD")));
                                                        ED_NOMEFUNC->setText(row.value(QStringLiteral("NOME_VDD")));
                                                        ED_CODFUNC->setFocus();
                                                        // Filling the field from code does not leave it, so
                                                        // the exit handler is called by hand to load the
                                                        // picked employee.
                                                        ED_CODFUNCExit();
                                                    }));

    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    // Deletes the whole current period and not one payment; the handler asks first.
    keys().map(Qt::Key_F5, [this] { ExcluirMovimento(); });
    keys().map(Qt::Key_F9, [this] {
        Panel_relatorio->show();
        CMB_TIPO->setFocus();
    });
    keys().map(Qt::Key_F7, [] {
        TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_PAGTO_FUNCIONARIO,
                                      QStringLiteral("QUIRANOVA - Pesquisa Funcionários"));
    });
    // Enter jumps past the period controls to the payment entry, and leaving the code field is
    // what loads the employee.
    keys().enterGoesTo(ED_CODFUNC, ED_DESCRICAO);
}

// Defined where db::ClientDataSet is a complete type, as destroying a unique_ptr to it requires.
TForm_PagtoFunc::~TForm_PagtoFunc() = default;

void TForm_PagtoFunc::buildWindow()
{
    auto* title = new QLabel(QStringLiteral("CONTROLE DE PAGAMENTOS A FUNCIONÁRIOS"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));

    ED_CODFUNC = new QLineEdit(this);
    ED_CODFUNC->setMaximumWidth(80);
    ED_NOMEFUNC = new QLineEdit(this);
    // The name follows the code and is filled from a loaded or picked employee, so it can't be
    // typed or focused.
    ED_NOMEFUNC->setReadOnly(true);
    ED_NOMEFUNC->setFocusPolicy(Qt::NoFocus);
    LBL_SALARIO = figure(this);

    // The period.
    LBL_STATUSMOV = new QLabel(this);
    LBL_STATUSMOV->setStyleSheet(QStringLiteral("font-weight: bold"));
    ED_DATAINICIO = new ui::DateEdit(this);
    ED_DATAFECHA = new ui::DateEdit(this);
    // Doesn't own the dataset: the unique_ptr member does.
    DS_PAGTOMESTRE = new ui::DataSource(CDS_PAGTOMESTRE.get(), this);
    DBNavigator1 = new ui::DBNavigator(DS_PAGTOMESTRE, this);
    BTN_ABRIR = new QPushButton(QStringLiteral("Abrir Movimento"), this);
    BTN_FECHAR = new QPushButton(QStringLiteral("Fechar Movimento"), this);
    BTN_DICAS = new QPushButton(QStringLiteral("Dicas..."), this);
    auto* periodo = new QGroupBox(this);
    auto* pgrid = new QGridLayout(periodo);
    pgrid->addWidget(new QLabel(QStringLiteral("MOVIMENTAÇÃO:"), periodo), 0, 0);
    pgrid->addWidget(LBL_STATUSMOV, 0, 1);
    pgrid->addWidget(DBNavigator1, 0, 2);
    pgrid->addWidget(new QLabel(QStringLiteral("DATA INÍCIO.......:"), periodo), 1, 0);
    pgrid->addWidget(ED_DATAINICIO, 1, 1);
    pgrid->addWidget(BTN_ABRIR, 1, 2);
    pgrid->addWidget(new QLabel(QStringLiteral("DATA A FECHAR.:"), periodo), 2, 0);
    pgrid->addWidget(ED_DATAFECHA, 2, 1);
    pgrid->addWidget(BTN_FECHAR, 2, 2);

    // The entry of a payment.
    ED_DESCRICAO = new QLineEdit(this);
    ED_DESCRICAO->setMaxLength(50);
    ED_VALOR = new ui::CurrencyEdit(this);
    ED_DATAMOV = new ui::DateEdit(this);
    CMB_CAIXA = new QComboBox(this);
    CMB_CAIXA->addItems({QStringLiteral("S"), QStringLiteral("N")});
    // Index 1 is "N", so a payment is marked as made through the till only if the user chooses
    // "S", the text BTN_INCLUIRClick compares with.
    CMB_CAIXA->setCurrentIndex(1);
    BTN_INCLUIR = new QPushButton(QStringLiteral("INCLUIR"), this);
    auto* entrada = new QGroupBox(QStringLiteral("INSERIR PAGAMENTOS"), this);
    auto* egrid = new QGridLayout(entrada);
    egrid->addWidget(new QLabel(QStringLiteral("( vale, comissão, salário mês, etc)"), entrada), 0, 0, 1, 4);
    egrid->addWidget(new QLabel(QStringLiteral("DESCRIÇÃO"), entrada), 1, 0);
    egrid->addWidget(ED_DESCRICAO, 1, 1, 1, 3);
    egrid->addWidget(new QLabel(QStringLiteral("VALOR"), entrada), 2, 0);
    egrid->addWidget(ED_VALOR, 2, 1);
    egrid->addWidget(new QLabel(QStringLiteral("DATA"), entrada), 2, 2);
    egrid->addWidget(ED_DATAMOV, 2, 3);
    egrid->addWidget(new QLabel(QStringLiteral("Pagou pelo Caixa"), entrada), 3, 0);
    egrid->addWidget(CMB_CAIXA, 3, 1);
    egrid->addWidget(BTN_INCLUIR, 3, 3);

    // The payments and the figures.
    DS_PAGTO = new ui::DataSource(CDS_PAGTO.get(), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_PAGTO);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("DATAMOV"), QStringLiteral("DATA"), {}, 90},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), {}, 300},
                         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100}});
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates, so the viewport has to map it to the screen.
    // exec returns null when the menu is dismissed, which can't equal the action, so only a real
    // choice starts the deletion.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* excluir = menu.addAction(QStringLiteral("Excluir Pagamento"));
        if (menu.exec(DBGrid1->viewport()->mapToGlobal(at)) == excluir)
            ExcluirPagamento1Click();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    LBL_TOTAL = figure(this);
    LBL_SALDO = figure(this);
    LBL_EXTRAS = figure(this);
    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("SALÁRIO FIXO"), this), 0, 0);
    figures->addWidget(LBL_SALARIO, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("TOTAL DE PAGAMENTOS EFETUADOS"), this), 1, 0);
    figures->addWidget(LBL_TOTAL, 1, 1);
    figures->addWidget(new QLabel(QStringLiteral("SALDO DE SALÁRIO A RECEBER........:"), this), 2, 0);
    figures->addWidget(LBL_SALDO, 2, 1);
    figures->addWidget(new QLabel(QStringLiteral("VALORES EXTRAS PAGOS..............:..:"), this), 3, 0);
    figures->addWidget(LBL_EXTRAS, 3, 1);

    auto* funcionario = new QHBoxLayout;
    funcionario->addWidget(new QLabel(QStringLiteral("CÓDIGO:"), this));
    funcionario->addWidget(ED_CODFUNC);
    funcionario->addWidget(new QLabel(QStringLiteral("FUNCIONÁRIO:"), this));
    funcionario->addWidget(ED_NOMEFUNC, 1);

    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IM&PRIMIR"), this);
    auto* hints = new QHBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("F9-Relatórios"), this));
    hints->addWidget(new QLabel(QStringLiteral("F5-Excluir Tudo"), this));
    hints->addWidget(new QLabel(QStringLiteral("[ Botão direito, há opção de excluir um pagto]"), this));
    hints->addStretch();
    hints->addWidget(BTN_DICAS);
    hints->addWidget(BTN_IMPRIMIR);

    auto* left = new QVBoxLayout;
    left->addLayout(funcionario);
    left->addWidget(periodo);
    left->addWidget(entrada);
    // Kept so that buildReportPanel can append the report panel under the entry box.
    leftColumn_ = left;
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Comprovante"), this));
    right->addWidget(DBGrid1, 1);
    right->addLayout(figures);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    layout->addLayout(hints);
    resize(1000, 560);

    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    // In a dialog Qt lets Enter press an auto-default button; turning that off leaves Enter free
    // to move between the fields.
    for (QPushButton* b : {BTN_ABRIR, BTN_FECHAR, BTN_DICAS, BTN_INCLUIR, BTN_IMPRIMIR})
        b->setAutoDefault(false);
    // Both stay off until an employee is loaded; from then on CDS_PAGTOMESTREAfterScroll sets
    // them.
    BTN_ABRIR->setEnabled(false);
    BTN_FECHAR->setEnabled(false);
    connect(BTN_ABRIR, &QPushButton::clicked, this, [this] { BTN_ABRIRClick(); });
    connect(BTN_FECHAR, &QPushButton::clicked, this, [this] { BTN_FECHARClick(); });
    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    connect(BTN_DICAS, &QPushButton::clicked, this, [this] { BTN_DICASClick(); });
    ui::onExit(ED_CODFUNC, [this] { ED_CODFUNCExit(); });
    ui::onExit(ED_VALOR, [this] { ED_VALORExit(); });
}

// The item order in both combos is part of the logic: index 1 means closed periods in CMB_TIPO and
// the loaded employee in CMB_RELACIONAR, and the handlers test the index and not the text.
void TForm_PagtoFunc::buildReportPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Relatório de Pagamentos"), this);
    Panel_relatorio = panel;
    CMB_TIPO = new QComboBox(panel);
    CMB_TIPO->addItems({QStringLiteral("Movimentação em Aberto"), QStringLiteral("Movimentação já Fechada")});
    CMB_RELACIONAR = new QComboBox(panel);
    CMB_RELACIONAR->addItems(
        {QStringLiteral("Todos os Funcionáros"), QStringLiteral("Funcionário ativo neste controle")});
    ED_DE = new ui::DateEdit(panel);
    ED_ATE = new ui::DateEdit(panel);
    BTN_IMPRIMIR_REL = new QPushButton(QStringLiteral("Imprimir"), panel);
    BTN_ESCONDER_REL = new QPushButton(QStringLiteral("X"), panel);
    BTN_ESCONDER_REL->setToolTip(QStringLiteral("Fechar"));
    BTN_ESCONDER_REL->setMaximumWidth(30);
    for (QPushButton* b : {BTN_IMPRIMIR_REL, BTN_ESCONDER_REL})
        b->setAutoDefault(false);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Tipo:"), panel), 0, 0);
    grid->addWidget(CMB_TIPO, 0, 1, 1, 3);
    grid->addWidget(BTN_ESCONDER_REL, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Relacionar:"), panel), 1, 0);
    grid->addWidget(CMB_RELACIONAR, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("PERÍODO:"), panel), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("De:"), panel), 3, 0);
    grid->addWidget(ED_DE, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Até:"), panel), 3, 2);
    grid->addWidget(ED_ATE, 3, 3);
    grid->addWidget(BTN_IMPRIMIR_REL, 4, 3, 1, 2);
    leftColumn_->addWidget(panel);
    leftColumn_->addStretch();
    // Starts hidden. F9 shows it, and so does BTN_IMPRIMIRClick when the dates are missing or
    // reversed.
    panel->hide();
    // The same handler serves the button in the main area, which therefore leads a user without a
    // valid date range to this panel.
    connect(BTN_IMPRIMIR_REL, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(BTN_ESCONDER_REL, &QPushButton::clicked, panel, &QWidget::hide);
    ui::onExit(CMB_RELACIONAR, [this] { CMB_RELACIONARExit(); });
}

// When the report is limited to the loaded employee, the type is preset from the period on
// display: "ABERTA" gives index 0 and another status gives index 1. The user can still change it
// afterwards.
void TForm_PagtoFunc::CMB_RELACIONARExit()
{
    if (CMB_RELACIONAR->currentIndex() != 1 || periodoAtual() <= 0)
        return;
    const bool aberta =
        CDS_PAGTOMESTRE->fieldByName(QStringLiteral("STATUSMOV"))->asString() == QStringLiteral("ABERTA");
    CMB_TIPO->setCurrentIndex(aberta ? 0 : 1);
}

void TForm_PagtoFunc::BTN_IMPRIMIRClick()
{
    // Equal dates pass, so a report from the 10th to the 10th covers one day. The panel is shown
    // before the focus moves because a hidden field can't take it.
    if (!ED_DE->hasValidDate() || !ED_ATE->hasValidDate() || ED_DE->date() > ED_ATE->date()) {
        Panel_relatorio->show();
        ui::message(QStringLiteral("Informe o período do relatório!"), shell::identity::caption, ui::Icon::Warning);
        ED_DE->setFocus();
        return;
    }
    pagto_func::ReportFilter filter;
    filter.fechada = CMB_TIPO->currentIndex() == 1;
    // 0 stands for all employees. The test below refuses the single-employee choice while none is
    // loaded, as its 0 would otherwise ask for everybody.
    filter.codfunc = CMB_RELACIONAR->currentIndex() == 1 ? codfunc_ : 0;
    filter.de = ED_DE->date();
    filter.ate = ED_ATE->date();
    if (CMB_RELACIONAR->currentIndex() == 1 && codfunc_ <= 0) {
        ui::message(QStringLiteral("Informe o Funcionário!"), shell::identity::caption, ui::Icon::Warning);
        ED_CODFUNC->setFocus();
        return;
    }
    try {
        // Declared outside the block so that the report outlives rel. The block's end also removes
        // the wait cursor before the print call. The rows stay available because CDS_RELATORIO is
        // a member.
        std::unique_ptr<report::Report> listing;
        {
            ui::WaitCursor wait;
            pagto_func::openReport(*CDS_RELATORIO, filter);
            TRel_relatorio_pagto rel(*CDS_RELATORIO);
            printing::setPrinterPosition(*rel.QRP_RELATORIO_PAGTO, shell::settings().impr_relatorio);
            rel.QRL_EMPRESA->setCaption(shell::company().nome_fant_emp);
            rel.QRL_TIPO->setCaption(CMB_TIPO->currentText());
            rel.QRL_DATA1->setCaption(ED_DE->text());
            rel.QRL_DATA2->setCaption(ED_ATE->text());
            listing = std::move(rel.QRP_RELATORIO_PAGTO);
        }
        shell::imprimirRelatorio(std::move(listing), QStringLiteral("Relatório de Pagamentos"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_PagtoFunc::formShow()
{
    ED_CODFUNC->setFocus();
}

void TForm_PagtoFunc::BTN_DICASClick()
{
    ui::showMessage(QStringLiteral(
        "Ao iniciar Pagamentos de Vales ou Salários, se o funcionário não tiver sua movimentação já aberta,\r "
        "haverá a necessidade de Abrir um Movimento para ele. Essa mesma movimentação só deverá ser Fechada, após "
        "ser pago o resto do salario do Mês."));
}

void TForm_PagtoFunc::ED_VALORExit()
{
    // Only an empty date is filled with today, so a date already entered for a late payment is
    // kept.
    if (ED_DATAMOV->isNull())
        ED_DATAMOV->setDate(QDate::currentDate());
}

void TForm_PagtoFunc::limpaFuncionario()
{
    // Both values are cleared before the handlers below run, since they decide the buttons and the
    // figures from them.
    codfunc_ = 0;
    salario_ = 0;
    ED_NOMEFUNC->clear();
    LBL_SALARIO->setText(kZero);
    CDS_PAGTO->close();
    CDS_PAGTOMESTRE->close();
    // With no employee and no open dataset, this clears the status text and disables both period
    // buttons.
    CDS_PAGTOMESTREAfterScroll();
    Calcula_saldo();
}

// Decides by the text: an empty field or one like "12a" clears the employee, the code already
// loaded changes nothing, and another number is looked up.
void TForm_PagtoFunc::ED_CODFUNCExit()
{
    const QString text = ED_CODFUNC->text().trimmed();
    bool ok = false;
    const int codigo = text.toInt(&ok);
    if (text.isEmpty() || !ok) {
        limpaFuncionario();
        return;
    }
    // Skipping the reload keeps the period the user has moved to, since a reload would jump to the
    // newest one. A typed 0 also ends here while no employee is loaded.
    if (codigo == codfunc_)
        return;
    carregaFuncionario(codigo);
}

void TForm_PagtoFunc::carregaFuncionario(int codigo)
{
    try {
        db::SqlQuery query(DM->CONEX,
                           QStringLiteral("SELECT NOME_VDD, SALARIO_VDD FROM FUNCIONARIO WHERE AUTCOD_VDD=:COD"));
        query.setInt(QStringLiteral("COD"), codigo);
        query.open();
        // The old employee is cleared before the message, so the previous name and payments aren't
        // shown next to the unknown code.
        if (query.eof()) {
            limpaFuncionario();
            ui::message(QStringLiteral("Funcionário não encontrado!"), shell::identity::caption, ui::Icon::Warning);
            ED_CODFUNC->setFocus();
            return;
        }
        // Set before reabrePeriodos, which uses it as the query parameter.
        codfunc_ = codigo;
        ED_NOMEFUNC->setText(query.field(QStringLiteral("NOME_VDD")).asString());
        salario_ = query.field(QStringLiteral("SALARIO_VDD")).asDouble();
        query.close();
        // With a total of 0 paid, the balance is the full salary, so its text also serves for the
        // fixed salary.
        LBL_SALARIO->setText(pagto_func::calculaSaldo(0, salario_).saldo);
        reabrePeriodos(0);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Reopens the periods of codfunc_ and chooses the current row. A goToPeriod of 0, or a key that is
// not found, falls through to the last row. Errors are not caught here: each caller has its own
// try block.
void TForm_PagtoFunc::reabrePeriodos(int goToPeriod)
{
    CDS_PAGTOMESTRE->close();
    CDS_PAGTOMESTRE->setParam(QStringLiteral("CODFUNC"), codfunc_);
    CDS_PAGTOMESTRE->open();
    // The newest period, or the one asked for.
    if (goToPeriod <= 0 || !CDS_PAGTOMESTRE->locate(QStringLiteral("AUTCOD_PG"), goToPeriod))
        CDS_PAGTOMESTRE->last();
    // Called directly so that the buttons and payments are also right for an employee without
    // periods, where there may be no row to scroll to.
    CDS_PAGTOMESTREAfterScroll();
}

// Returns 0 when the dataset is closed or empty, which the callers take as no period. Otherwise it
// gives the key of the row under the cursor.
int TForm_PagtoFunc::periodoAtual() const
{
    if (!CDS_PAGTOMESTRE->isActive() || CDS_PAGTOMESTRE->isEmpty())
        return 0;
    return CDS_PAGTOMESTRE->fieldByName(QStringLiteral("AUTCOD_PG"))->asInteger();
}

bool TForm_PagtoFunc::periodoAberto() const
{
    // The key test goes first so that the status is read only when there is a current row.
    return periodoAtual() > 0
        && CDS_PAGTOMESTRE->fieldByName(QStringLiteral("STATUSMOV"))->asString() == QStringLiteral("ABERTA");
}

// Brings everything that depends on the current period into line: status, dates, the two period
// buttons and then the payments.
void TForm_PagtoFunc::CDS_PAGTOMESTREAfterScroll()
{
    const int periodo = periodoAtual();
    if (periodo > 0) {
        const QString status = CDS_PAGTOMESTRE->fieldByName(QStringLiteral("STATUSMOV"))->asString();
        LBL_STATUSMOV->setText(status);
        ED_DATAINICIO->setDate(CDS_PAGTOMESTRE->fieldByName(QStringLiteral("DATAINICIO"))->asDate());
        ED_DATAFECHA->setDate(CDS_PAGTOMESTRE->fieldByName(QStringLiteral("DATAFECHA"))->asDate());
        BTN_FECHAR->setEnabled(status != QStringLiteral("FECHADA"));
    } else {
        // The date fields are left alone on purpose here, because BTN_ABRIRClick reads the dates
        // of a new period from them.
        LBL_STATUSMOV->clear();
        BTN_FECHAR->setEnabled(false);
    }
    // A new period only while the employee has none open.
    bool open = false;
    if (codfunc_ > 0 && CDS_PAGTOMESTRE->isActive()) {
        // Reads each row by index instead of moving the cursor, as a move would raise AfterScroll
        // and enter this handler again. With statuses FECHADA, FECHADA and ABERTA, open becomes
        // true and BTN_ABRIR stays off whichever period is on display.
        for (int row = 0; row < CDS_PAGTOMESTRE->rowCount(); ++row) {
            const int col = CDS_PAGTOMESTRE->fieldByName(QStringLiteral("STATUSMOV"))->index();
            if (CDS_PAGTOMESTRE->valueAt(row, col).toString() == QStringLiteral("ABERTA"))
                open = true;
        }
    }
    // The employee is tested again because open is also false when none is loaded.
    BTN_ABRIR->setEnabled(codfunc_ > 0 && !open);
    reabrePagamentos();
}

void TForm_PagtoFunc::reabrePagamentos()
{
    try {
        // Closed before the parameter changes. Without a current period it stays closed, which
        // leaves the grid empty.
        CDS_PAGTO->close();
        if (periodoAtual() > 0) {
            CDS_PAGTO->setParam(QStringLiteral("AUTCOD_PG"), periodoAtual());
            CDS_PAGTO->open();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Outside the try block so that the figures are also renewed after a failed open, when they
    // must not go on showing the previous period.
    Calcula_saldo();
}

// Passes the sum of the payments and the salary on: payments of 400 and 300 against a salary of
// 1500 go in as 700 and 1500. calculaSaldo returns the three texts ready for display.
void TForm_PagtoFunc::Calcula_saldo()
{
    double total = 0;
    // A closed or empty dataset counts as 0 paid, without asking for the aggregate.
    if (CDS_PAGTO->isActive() && !CDS_PAGTO->isEmpty())
        total = CDS_PAGTO->aggregateByName(QStringLiteral("TOTAL"))->asFloat();
    const pagto_func::Figures f = pagto_func::calculaSaldo(total, salario_);
    LBL_TOTAL->setText(f.total);
    LBL_SALDO->setText(f.saldo);
    LBL_EXTRAS->setText(f.extras);
}

void TForm_PagtoFunc::BTN_ABRIRClick()
{
    if (codfunc_ <= 0)
        return;
    // A period may start and end on the same day; only a start after the end is refused.
    if (!ED_DATAINICIO->hasValidDate() || !ED_DATAFECHA->hasValidDate()
        || ED_DATAINICIO->date() > ED_DATAFECHA->date()) {
        ui::message(QStringLiteral("Informe as datas de início e de fechamento do Movimento!"),
                    shell::identity::caption, ui::Icon::Warning);
        ED_DATAINICIO->setFocus();
        return;
    }
    try {
        // The returned key takes the cursor to the new period, which is then the one that receives
        // payments.
        const int periodo =
            pagto_func::abrirMovimento(DM->CONEX, codfunc_, ED_DATAINICIO->date(), ED_DATAFECHA->date());
        reabrePeriodos(periodo);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    BTN_ABRIR->setEnabled(false);
    BTN_FECHAR->setEnabled(true);
    ED_DESCRICAO->setFocus();
}

// Reopens on the same period, so the user sees its new status instead of being moved to another
// row.
void TForm_PagtoFunc::BTN_FECHARClick()
{
    const int periodo = periodoAtual();
    if (periodo <= 0)
        return;
    try {
        pagto_func::fecharMovimento(DM->CONEX, periodo);
        reabrePeriodos(periodo);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Checks employee, period, description, value and date in that order, and each refusal puts the
// focus where the user can correct it. The record is filled only after all have passed.
void TForm_PagtoFunc::BTN_INCLUIRClick()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        ui::message(text, shell::identity::caption, ui::Icon::Warning);
        focus->setFocus();
    };
    if (codfunc_ <= 0)
        return refuse(QStringLiteral("Informe o Funcionário!"), ED_CODFUNC);
    // Tests the period on display and not all of them: an employee with an open period is still
    // refused while a closed one is current. BTN_ABRIR is then disabled and can't take the focus,
    // so it goes to the code instead.
    if (!periodoAberto())
        return refuse(QStringLiteral("O Funcionário não tem Movimento em aberto. Abra um Movimento para ele!"),
                      BTN_ABRIR->isEnabled() ? static_cast<QWidget*>(BTN_ABRIR) : ED_CODFUNC);
    if (ED_DESCRICAO->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Informe a Descrição do Pagamento!"), ED_DESCRICAO);
    if (ED_VALOR->value() <= 0)
        return refuse(QStringLiteral("Informe o Valor do Pagamento!"), ED_VALOR);
    // An empty date becomes today, while one that was entered but isn't valid is refused by the
    // next test.
    if (ED_DATAMOV->isNull())
        ED_DATAMOV->setDate(QDate::currentDate());
    if (!ED_DATAMOV->hasValidDate())
        return refuse(QStringLiteral("Informe a Data do Pagamento!"), ED_DATAMOV);

    pagto_func::Pagamento p;
    p.periodo = periodoAtual();
    p.codfunc = codfunc_;
    p.nome = ED_NOMEFUNC->text();
    p.data = ED_DATAMOV->date();
    p.descricao = ED_DESCRICAO->text().trimmed();
    p.valor = ED_VALOR->value();
    p.peloCaixa = CMB_CAIXA->currentText() == QStringLiteral("S");
    p.codOper = shell::session().cod_oper;
    try {
        // On failure both handlers return before the fields are cleared, so the user can try again
        // without retyping. The till error has its own message and is listed ahead of the general
        // handler, which would otherwise be tried first.
        pagto_func::incluirPagamento(DM->CONEX, p);
    } catch (const pagto_func::CaixaError& e) {
        ui::message(QStringLiteral("Falha no momento de Inserir no caixa, DETALHE:") + QString::fromUtf8(e.what()),
                    shell::identity::caption, ui::Icon::Error);
        return;
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    ED_DESCRICAO->clear();
    ED_VALOR->clear();
    reabrePagamentos();
    // Moves to the highest key, which shows the payment just added.
    CDS_PAGTO->last();
    ED_DESCRICAO->setFocus();
}

// Writes only when the monitora setting is 1 and the data module exists; otherwise the call does
// nothing.
void TForm_PagtoFunc::writeLog(const QString& text) const
{
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(text, shell::session().cod_oper);
}

void TForm_PagtoFunc::ExcluirMovimento()
{
    // The key is taken before the question, so the deletion applies to the period that was current
    // when the user asked for it.
    const int periodo = periodoAtual();
    if (periodo <= 0)
        return;
    if (ui::message(QStringLiteral("Deseja realmente Excluir o Movimento neste Período do Funcionário?"),
                    shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // Deleting and reopening have separate try blocks: the log is written only after a successful
    // deletion, and an error in the reopening can't suppress that entry.
    try {
        pagto_func::excluirMovimento(DM->CONEX, periodo);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    writeLog(QStringLiteral("EFETUARAM A EXCLUSÃO TOTAL DOS PAGTOS DO FUNCIONÁRIO: ") + ED_CODFUNC->text()
             + QStringLiteral("  ") + ED_NOMEFUNC->text());
    try {
        // The deleted period can't be returned to, so 0 asks for the newest one left.
        reabrePeriodos(0);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_PagtoFunc::ExcluirPagamento1Click()
{
    if (!CDS_PAGTO->isActive() || CDS_PAGTO->isEmpty())
        return;
    if (ui::message(QStringLiteral("Deseja realmente Excluir essa Pagamento?"), shell::identity::caption,
                    ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    const int pagamento = CDS_PAGTO->fieldByName(QStringLiteral("AUTCOD_PGD"))->asInteger();
    const db::Field* caixa = CDS_PAGTO->fieldByName(QStringLiteral("COD_CAIXA"));
    // A null till code is passed as 0, so a payment with no till entry can be told from one that
    // has it.
    const int codCaixa = caixa->isNull() ? 0 : caixa->asInteger();
    try {
        // A failure returns before the log and the reopening, leaving the list as it was.
        pagto_func::excluirPagamento(DM->CONEX, pagamento, codCaixa, QDate::currentDate());
    } catch (const pagto_func::CaixaDeleteError&) {
        ui::showMessage(QStringLiteral("Falha ao tentar excluir Saída do pagamento pelo Caixa!"));
        return;
    } catch (const std::exception&) {
        ui::showMessage(QStringLiteral("Falha ao excluir!"));
        return;
    }
    writeLog(QStringLiteral("EFETUARAM A EXCLUSÃO DE UM PAGTO DE : ") + ED_CODFUNC->text() + QStringLiteral("  ")
             + ED_NOMEFUNC->text());
    reabrePagamentos();
}

void TForm_PagtoFunc::DBGrid1DblClick()
{
    if (!CDS_PAGTO->isActive() || CDS_PAGTO->isEmpty())
        return;
    // Description and key are read first, while the cursor is still on the row that was
    // double-clicked.
    const QString descricao = CDS_PAGTO->fieldByName(QStringLiteral("DESCRICAO"))->asString();
    const int pagamento = CDS_PAGTO->fieldByName(QStringLiteral("AUTCOD_PGD"))->asInteger();
    try {
        // Outlives the inner block, which ends the wait cursor and destroys rel once the report
        // has been moved out of it.
        std::unique_ptr<report::Report> receipt;
        {
            ui::WaitCursor wait;
            // The receipt shows the payment double-clicked, and only it.
            CDS_PAGTO->setFilterPredicate([pagamento](db::ClientDataSet& rows) {
                return rows.fieldByName(QStringLiteral("AUTCOD_PGD"))->asInteger() == pagamento;
            });
            CDS_PAGTO->setFiltered(true);
            TRel_comprov_pagfunc rel(*CDS_PAGTO);
            ui::showMessage(descricao);
            printing::setPrinterPosition(*rel.QRP_COMPROV_PAGFUNC, shell::settings().impr_relatorio);
            rel.QRL_EMPRESA->setCaption(shell::company().nome_fant_emp);
            rel.QRL_NOMEFUNC->setCaption(ED_NOMEFUNC->text());
            receipt = std::move(rel.QRP_COMPROV_PAGFUNC);
        }
        ui::showMessage(descricao);
        shell::imprimirRelatorio(std::move(receipt), QStringLiteral("Comprovantes"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Reached after success and failure alike, because the handler above doesn't return; otherwise
    // the grid would stay cut down to one payment. The filter is lifted only after the print call
    // is over, and the cursor then goes back to the same payment.
    CDS_PAGTO->setFiltered(false);
    CDS_PAGTO->setFilterPredicate({});
    CDS_PAGTO->locate(QStringLiteral("AUTCOD_PGD"), pagamento);
}
