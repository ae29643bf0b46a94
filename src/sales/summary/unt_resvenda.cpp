/*
 * Shows the sales of a period in one grid and the items of the selected sale in another, with
 * totals, a context menu, an export and a printed report. A query goes through consultar, which
 * builds the statement from the screen's filters, reopens CDS_RESVENDA and refreshes totals and
 * items. Moving to another sale reloads CDS_RESPROD by the sale's AUTOCOD_VEN. Export and print
 * work on the list already loaded, so they need a query first, and they quote the dates kept from
 * that query instead of the date fields.
 */
#include "sales/summary/unt_resvenda.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/band.h"
#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"
#include "platform/report/report.h"
#include "platform/ui/data_source.h"
#include "platform/ui/dataset_model.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_arrows.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/customers/instalment_details.h"
#include "sales/summary/resvenda_sql.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace resvenda_sql = sales::summary::resvenda_sql;

namespace {

// The position gives the month number: MesPequisa adds 1 to the index, so the order must stay that
// of the calendar.
const QStringList kMeses = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                            QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                            QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                            QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};

QString reais(double v)
{
    return base::formatFloat(QStringLiteral("R$ #,##0.00"), v);
}

// Makes a display-only money field. Without focus it is left out of the tab order, and its text
// comes from mostrarTotais once a query has run.
QLineEdit* valor(QWidget* parent)
{
    auto* e = new QLineEdit(QStringLiteral("R$ 0,00"), parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(150);
    return e;
}

// A4 landscape would cut nothing, but the list fits portrait in these widths.
constexpr report::Column kColumns[] = {
    {"DATA", "DATA_VEN", 0, 17},
    {"PEDIDO", "N_PED_VEN", 18, 14, "#00000"},
    {"CLIENTE", "NOMECLI_VEN", 33, 55},
    {"CONDIÇÃO", "FORM_PG_VEN", 89, 20},
    {"MEIO PAGTO", "MEIO_PAGTO_VEN", 110, 24},
    {"ENTRADA", "VLR_ENT_VEN", 135, 17, "#,##0.00", true},
    {"DESCONTO", "VLR_DES_VEN", 153, 17, "#,##0.00", true},
    {"TOTAL", "VLR_TOTAL_VEN", 171, 19, "#,##0.00", true},
};

} // namespace

// Both datasets are created before buildWindow, which hands their pointers to the grids' data
// sources and connects to their signals. The items statement never changes, so its text is set
// once here; only its parameter changes per sale.
TFORM_RESVENDA::TFORM_RESVENDA(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FORM_RESVENDA"));
    setCaption(QStringLiteral("QUIRANOVA - RESUMO DE VENDAS"));
    CDS_RESVENDA = std::make_unique<db::ClientDataSet>();
    CDS_RESVENDA->setConnection(&DM->CONEX);
    CDS_RESPROD = std::make_unique<db::ClientDataSet>();
    CDS_RESPROD->setConnection(&DM->CONEX);
    CDS_RESPROD->setCommandText(resvenda_sql::items());
    buildWindow();
    keys().map(Qt::Key_F2, [this] { close(); });
    // Escape carries a condition: the sales grid must have the focus for it to close the window.
    keys().map(
        Qt::Key_Escape, [this] { close(); }, [this] { return DBGrid1->hasFocus(); });
}

TFORM_RESVENDA::~TFORM_RESVENDA() = default;

// Creates the widgets, then the layout, the connections and the aggregates. It runs no query, so
// the grids stay empty until the operator asks for one.
void TFORM_RESVENDA::buildWindow()
{
    auto* periodo = new QGroupBox(QStringLiteral("Pesqusiar por Período:"), this);
    DateEdit1 = new ui::DateEdit(periodo);
    DateEdit2 = new ui::DateEdit(periodo);
    CMB_MES = new QComboBox(periodo);
    CMB_MES->addItems(kMeses);
    // No month is chosen at first. Index -1 becomes month 0 in MesPequisa, which then leaves the
    // dates alone.
    CMB_MES->setCurrentIndex(-1);
    Ed_ano = new QLineEdit(periodo);
    Ed_ano->setMaxLength(4);
    Ed_ano->setMaximumWidth(60);
    UpDown3 = new ui::StepArrows(periodo, [this](bool up) { UpDown3Click(up); });
    UpDown3->setFixedWidth(22);
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(DateEdit1, 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("a"), periodo), 0, 1);
    gp->addWidget(DateEdit2, 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("ou Pesquisar por mês:"), periodo), 1, 0);
    gp->addWidget(CMB_MES, 1, 1, 1, 2);
    gp->addWidget(Ed_ano, 1, 3);
    gp->addWidget(UpDown3, 1, 4);

    auto* condicao = new QGroupBox(QStringLiteral("Condição de Pagamento"), this);
    RB_TODAS = new QRadioButton(QStringLiteral("Todas"), condicao);
    RB_PRAZO = new QRadioButton(QStringLiteral("Somente a prazo"), condicao);
    RB_VISTA = new QRadioButton(QStringLiteral("Somente à vista"), condicao);
    RB_TODAS->setChecked(true);
    auto* gc = new QVBoxLayout(condicao);
    for (QRadioButton* r : {RB_TODAS, RB_PRAZO, RB_VISTA})
        gc->addWidget(r);

    auto* meio = new QGroupBox(QStringLiteral("Meio de Pagamento"), this);
    ComboBox1 = new QComboBox(meio);
    // The first entry means no filter, as consultar tests for an index above 0. The other texts
    // are bound as they stand to :MEIO and compared with MEIO_PAGTO_VEN, so changing a spelling
    // here changes which sales are found.
    ComboBox1->addItems({QStringLiteral("Todos"), QStringLiteral("Dinheiro"), QStringLiteral("Crediário"),
                         QStringLiteral("Cartão"), QStringLiteral("Cheque"), QStringLiteral("Cred-Rotativo"),
                         QStringLiteral("Multiplos Pagto"), QStringLiteral("Vale Compra")});
    Button1 = new QPushButton(QStringLiteral("Consultar"), meio);
    Button2 = new QPushButton(QStringLiteral("IMPRIMIR"), meio);
    auto* gm = new QVBoxLayout(meio);
    gm->addWidget(ComboBox1);
    gm->addWidget(Button1);
    gm->addWidget(Button2);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(new ui::DataSource(CDS_RESVENDA.get(), this));
    ui::GridColumn desc{QStringLiteral("VLR_DES_VEN"), QStringLiteral("DESCONTO"), QStringLiteral("R$ #,##0.00"), 90};
    ui::GridColumn pct{QStringLiteral("IND_DESC_VEN"), QStringLiteral(" % "), QStringLiteral("#,##0.00"), 50};
    ui::GridColumn total{QStringLiteral("VLR_TOTAL_VEN"), QStringLiteral("TOTAL"), QStringLiteral("R$ #,##0.00"), 100};
    // The field names do double duty: they pick the value to show and, on a title click, become
    // the sort field. A new column must also enter resvenda_sql::sortableFields(), or clicking its
    // title falls back to the order by date and order number.
    DBGrid1->setColumns({{QStringLiteral("CODCLI_VEN"), QStringLiteral("CÓD."), QStringLiteral("#00000"), 55},
                         {QStringLiteral("NOMECLI_VEN"), QStringLiteral("NOME DO CLIENTE"), {}, 200},
                         {QStringLiteral("DATA_VEN"), QStringLiteral("DATA"), QStringLiteral("dd/mm/yy"), 70},
                         {QStringLiteral("FORM_PG_VEN"), QStringLiteral("CONDIÇÃO"), {}, 80},
                         {QStringLiteral("MEIO_PAGTO_VEN"), QStringLiteral("MEIO PAGTO"), {}, 90},
                         {QStringLiteral("TIPO_VEN"), QStringLiteral("TIPO"), {}, 75},
                         {QStringLiteral("MODO"), QStringLiteral("MODO"), {}, 60},
                         {QStringLiteral("N_PED_VEN"), QStringLiteral("PEDIDO"), QStringLiteral("#00000"), 60},
                         {QStringLiteral("VLR_ENT_VEN"), QStringLiteral("ENTRADA"), QStringLiteral("R$ #,##0.00"), 90},
                         {QStringLiteral("N_PAR_VEN"), QStringLiteral("Nº Parc."), {}, 55},
                         pct,
                         desc,
                         {QStringLiteral("TOTAL_SERV"), QStringLiteral("SERVIÇOS"), QStringLiteral("R$ #,##0.00"), 90},
                         total,
                         {QStringLiteral("OBS_VEN"), QStringLiteral("OBSERVAÇÃO"), {}, 130}});
    DBGrid1->setRowSelect(true);
    // Cells are matched by field name, not by position, so the red discounts and the bold total
    // follow their columns when the list above is rearranged.
    DBGrid1->setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        const QString& field = cell.gridColumn().field;
        if (field == QLatin1String("IND_DESC_VEN") || field == QLatin1String("VLR_DES_VEN"))
            style.foreground = QColor(Qt::red);
        if (field == QLatin1String("VLR_TOTAL_VEN")) {
            QFont bold;
            bold.setBold(true);
            style.font = bold;
        }
    });
    // With this policy Qt emits customContextMenuRequested instead of showing a menu itself, which
    // gives the handler below the chance to prepare the entries.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    VerdetalheFinanceiro1 = PopupMenu1->addAction(QStringLiteral("Ver detalhe Financeiro desta venda"));
    VerOrdem1 = PopupMenu1->addAction(QStringLiteral("Ver Nº da Ordem de Serviço"));
    ExportarExcel1 = PopupMenu1->addAction(QStringLiteral("Exportar para Excel"));

    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setDataSource(new ui::DataSource(CDS_RESPROD.get(), this));
    DBGrid2->setColumns({{QStringLiteral("CODBARRA_PROD"), QStringLiteral("CÓD. BARRA"), {}, 120},
                         {QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
                         {QStringLiteral("NOMEPROD_VD"), QStringLiteral("DESCRIÇÃO DO PRODUTO"), {}, 330},
                         {QStringLiteral("QT_VD"), QStringLiteral("QUANT"), {}, 60},
                         {QStringLiteral("VLR_VD"), QStringLiteral("VLR UNIT"), QStringLiteral("R$ #,##0.00"), 90},
                         {QStringLiteral("TOTAL_VD"), QStringLiteral("TOTAL"), QStringLiteral("R$ #,##0.00"), 90}});
    DBGrid2->setRowSelect(true);
    DBGrid2->setMaximumHeight(160);

    Edit_total = valor(this);
    ed_entradas = valor(this);
    Ed_totalgeral = valor(this);
    LBL_TOTALDETALHE = new QLabel(QStringLiteral("R$ 0,00"), this);
    LBL_TOTALDETALHE->setStyleSheet(QStringLiteral("font-weight: bold"));

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(condicao);
    topo->addWidget(meio);
    topo->addStretch();
    layout->addLayout(topo);
    layout->addWidget(new QLabel(QStringLiteral("[ OPÇÕES com o Botão Direito ]"), this));
    layout->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Sub-Total...:"), this));
    totais->addWidget(Edit_total);
    totais->addWidget(new QLabel(QStringLiteral("+ Entradas (em dinheiro)"), this));
    totais->addWidget(ed_entradas);
    totais->addWidget(new QLabel(QStringLiteral("TOTAL....:"), this));
    totais->addWidget(Ed_totalgeral);
    layout->addLayout(totais);
    layout->addWidget(DBGrid2);
    auto* bruto = new QHBoxLayout;
    bruto->addStretch();
    bruto->addWidget(new QLabel(QStringLiteral("Total Bruto:"), this));
    bruto->addWidget(LBL_TOTALDETALHE);
    layout->addLayout(bruto);
    resize(1340, 700); // every column of the sales grid in sight on a 1366-wide screen

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Each move to another sale replaces the item list. The slot needs no try block here because
    // carregarProdutos handles its own exceptions.
    connect(CDS_RESVENDA.get(), &db::ClientDataSet::currentRowChanged, this, [this] { carregarProdutos(); });
    // The signal can also arrive while the items dataset is closed, so the aggregate is read only
    // when it is active and the label shows zero otherwise.
    connect(CDS_RESPROD.get(), &db::ClientDataSet::currentRowChanged, this, [this] {
        LBL_TOTALDETALHE->setText(reais(
            CDS_RESPROD->isActive() ? CDS_RESPROD->aggregateByName(QStringLiteral("TOTALDETALHE"))->asFloat() : 0));
    });
    connect(DBGrid1, &ui::DBGrid::titleClicked, this, [this](int column) { DBGrid1TitleClick(column); });
    // The entries depend on the sale selected at that moment, so they are set before the menu pops
    // up. For a scroll area Qt gives the position in viewport coordinates, hence the mapping
    // through the viewport.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        prepararMenu();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(VerdetalheFinanceiro1, &QAction::triggered, this, [this] { VerdetalheFinanceiro1Click(); });
    connect(VerOrdem1, &QAction::triggered, this, [this] { VerOrdem1Click(); });
    connect(ExportarExcel1, &QAction::triggered, this, [this] { ExportarExcel1Click(); });
    // The totals are looked up by these names in mostrarTotais and carregarProdutos, so the names
    // must agree and the aggregates must be in place before the first query. They are summed over
    // the loaded rows, with no extra statement.
    CDS_RESPROD->addAggregate(QStringLiteral("TOTALDETALHE"), QStringLiteral("SUM(TOTAL_VD)"));
    CDS_RESVENDA->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(VLR_TOTAL_VEN)"));
    CDS_RESVENDA->addAggregate(QStringLiteral("TOTAL_ENTRADA"), QStringLiteral("SUM(VLR_ENT_VEN)"));
    // Both ends start at today, so a query without further input lists the day's sales.
    DateEdit1->setDate(QDate::currentDate());
    DateEdit2->setDate(QDate::currentDate());
}

void TFORM_RESVENDA::formShow()
{
    DateEdit1->setFocus();
}

// Steps the year and moves the period along with it. If the field holds no number, the click only
// fills in the current year and leaves the dates untouched; from 2024 the next click gives 2025 or
// 2023 and calls MesPequisa.
void TFORM_RESVENDA::UpDown3Click(bool up)
{
    bool ok = false;
    const int ano = Ed_ano->text().trimmed().toInt(&ok);
    if (!ok) {
        Ed_ano->setText(QString::number(QDate::currentDate().year()));
        return;
    }
    Ed_ano->setText(QString::number(up ? ano + 1 : ano - 1));
    MesPequisa();
}

// Turns the chosen month and year into the first and last day of the period. It only sets the date
// fields; the list changes with the next query.
void TFORM_RESVENDA::MesPequisa()
{
    const int mes = CMB_MES->currentIndex() + 1;
    bool ok = false;
    const int ano = Ed_ano->text().trimmed().toInt(&ok);
    // A missing month or an unreadable year leaves the dates as they were. The year limits keep
    // QDate from being built with a year of 0 or less, or of more than four digits.
    if (mes < 1 || !ok || ano < 1 || ano > 9999)
        return;
    const QDate inicio(ano, mes, 1);
    DateEdit1->setDate(inicio);
    // The first day already counts, hence the - 1: February 2024 has 29 days, so 28 are added to
    // the 1st and the period ends on the 29th.
    DateEdit2->setDate(inicio.addDays(inicio.daysInMonth() - 1));
}

// Runs the list query with the filters on screen and the given sort field. Exceptions pass through
// to the two callers, which show them. The dates, the order and the totals are taken over only
// after open() succeeds, so after a failure those members still describe the previous list while
// both datasets are closed.
void TFORM_RESVENDA::consultar(const QString& ordem)
{
    resvenda_sql::Filtro filtro;
    filtro.condicao = RB_VISTA->isChecked() ? resvenda_sql::Condicao::AVista
        : RB_PRAZO->isChecked()             ? resvenda_sql::Condicao::APrazo
                                            : resvenda_sql::Condicao::Todas;
    filtro.porMeio = ComboBox1->currentIndex() > 0;
    filtro.ordem = ordem;
    ui::WaitCursor wait;
    // The items go first, as they belong to a sale of the list that is about to be replaced.
    CDS_RESPROD->close();
    CDS_RESVENDA->close();
    CDS_RESVENDA->setCommandText(resvenda_sql::sales(filtro));
    CDS_RESVENDA->setParam(QStringLiteral("INICIO"), DateEdit1->date());
    CDS_RESVENDA->setParam(QStringLiteral("FIM"), DateEdit2->date());
    // :MEIO stands in the statement only when the filter asks for it, so it is bound under the
    // same condition.
    if (filtro.porMeio)
        CDS_RESVENDA->setParam(QStringLiteral("MEIO"), ComboBox1->currentText());
    CDS_RESVENDA->open();
    // The operator may edit the date fields after the query. These copies keep the period of the
    // rows in the grid, which the export title and the report heading need.
    inicioListado_ = DateEdit1->date();
    fimListado_ = DateEdit2->date();
    ordem_ = ordem;
    mostrarTotais();
    // Called directly so that the item grid and its label match the new list in any case; with an
    // empty result it closes the items and sets the label to zero.
    carregarProdutos();
}

// Repeats the query with the last sort field that worked, so a new period keeps the order chosen
// by a title click. Before any click ordem_ matches no field and the list comes by date and order
// number.
void TFORM_RESVENDA::Button1Click()
{
    if (!DateEdit1->date().isValid() || !DateEdit2->date().isValid()) {
        shell::warn(QStringLiteral("Informe o período da pesquisa!"));
        DateEdit1->setFocus();
        return;
    }
    try {
        consultar(ordem_);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Needs CDS_RESVENDA open. With sales of 500 in total and entries of 120 the three fields show
// 380, 120 and 500. The report copies these texts, so a change of format here shows on paper too.
void TFORM_RESVENDA::mostrarTotais()
{
    const double total = CDS_RESVENDA->aggregateByName(QStringLiteral("TOTAL"))->asFloat();
    const double entradas = CDS_RESVENDA->aggregateByName(QStringLiteral("TOTAL_ENTRADA"))->asFloat();
    // What was left to receive, plus the entries received in money, is the sales' total.
    Edit_total->setText(reais(total - entradas));
    ed_entradas->setText(reais(entradas));
    Ed_totalgeral->setText(reais(total));
}

// Reloads the items for the current sale. It catches its own exceptions because it also runs from
// a signal, and Qt does not support exceptions leaving a slot.
void TFORM_RESVENDA::carregarProdutos()
{
    try {
        CDS_RESPROD->close();
        // Without a current sale there is no key to bind, so the items stay closed and the label
        // is reset; otherwise it would keep the sum of the sale shown before.
        if (!CDS_RESVENDA->isActive() || CDS_RESVENDA->isEmpty()) {
            LBL_TOTALDETALHE->setText(reais(0));
            return;
        }
        // The items hang on the sale's key AUTOCOD_VEN, not on the order number N_PED_VEN shown in
        // the grid.
        CDS_RESPROD->setParam(QStringLiteral("CODVENDA_RES"),
                              CDS_RESVENDA->fieldByName(QStringLiteral("AUTOCOD_VEN"))->asInt64());
        CDS_RESPROD->open();
        LBL_TOTALDETALHE->setText(reais(CDS_RESPROD->aggregateByName(QStringLiteral("TOTALDETALHE"))->asFloat()));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Sorts by running the query again, so filters or dates changed since the last query take effect
// as well. The statement has no descending form, and a second click on the same title gives the
// same order.
void TFORM_RESVENDA::DBGrid1TitleClick(int column)
{
    const auto& columns = DBGrid1->columns();
    // Checks the index before it is used on the column list; a click before the first query does
    // nothing.
    if (column < 0 || column >= int(columns.size()) || !CDS_RESVENDA->isActive())
        return;
    try {
        consultar(columns[std::size_t(column)].field);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Sets the menu for the current sale just before it opens. The financial detail also needs a
// registered opener, so the entry stays grey without one. The service order entry is hidden for a
// sale whose TIPO_VEN is Produtos and shown for other types.
void TFORM_RESVENDA::prepararMenu()
{
    const bool temVenda = CDS_RESVENDA->isActive() && !CDS_RESVENDA->isEmpty();
    VerdetalheFinanceiro1->setEnabled(temVenda && shell::hasOpener(customers::kDetalheFinanceiroOpener));
    VerOrdem1->setVisible(
        temVenda && CDS_RESVENDA->fieldByName(QStringLiteral("TIPO_VEN"))->asString() != QLatin1String("Produtos"));
    ExportarExcel1->setEnabled(temVenda);
}

// Hands the sale over through a shared request: openWindow gets only the opener's name, so the
// fields must be filled before the call.
void TFORM_RESVENDA::VerdetalheFinanceiro1Click()
{
    if (!CDS_RESVENDA->isActive() || CDS_RESVENDA->isEmpty())
        return;
    const auto f = [this](const char* name) { return CDS_RESVENDA->fieldByName(QString::fromLatin1(name)); };
    // Must stay a reference. A copy would be filled and dropped, leaving the shared request with
    // the values of an earlier sale.
    customers::SaleFinanceRequest& venda = customers::saleFinanceRequest();
    venda.venda = f("AUTOCOD_VEN")->asInt64();
    venda.pedido = f("N_PED_VEN")->asInt64();
    venda.data = f("DATA_VEN")->asDate();
    venda.entrada = f("VLR_ENT_VEN")->asFloat();
    venda.cliente = f("NOMECLI_VEN")->asString();
    try {
        shell::openWindow(customers::kDetalheFinanceiroOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Looks up the service order by the sale's key with a query of its own, which leaves the two grids
// and their current rows as they are.
void TFORM_RESVENDA::VerOrdem1Click()
{
    if (!CDS_RESVENDA->isActive() || CDS_RESVENDA->isEmpty())
        return;
    try {
        db::SqlQuery q(DM->CONEX, resvenda_sql::serviceOrder());
        q.setInt(QStringLiteral("VENDA"), CDS_RESVENDA->fieldByName(QStringLiteral("AUTOCOD_VEN"))->asInt64());
        q.open();
        const double ordem = q.eof() ? 0 : double(q.field(QStringLiteral("AUTOCOD")).asInt64());
        shell::tell(QStringLiteral("Venda veio da Ordem de Serviço Nº ")
                    + base::formatFloat(QStringLiteral("#00000"), ordem));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Passes on the grid, the list behind it and the items dataset. The check asks only for an open
// list; the menu entry itself is disabled when the list has no rows.
void TFORM_RESVENDA::ExportarExcel1Click()
{
    if (!CDS_RESVENDA->isActive())
        return;
    const QString titulo = QStringLiteral("Resumo de Vendas - Período: ")
        + inicioListado_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
        + fimListado_.toString(QStringLiteral("dd/MM/yyyy"));
    try {
        shell::exportarExcel(*DBGrid1, *CDS_RESVENDA, titulo, CDS_RESPROD.get(), this);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Prints the loaded list in its current order without querying again, so paper and grid show the
// same sales. An open list is required, though it may be empty.
void TFORM_RESVENDA::Button2Click()
{
    if (!CDS_RESVENDA->isActive()) {
        shell::warn(QStringLiteral("Faça a consulta antes de imprimir!"));
        return;
    }
    try {
        auto r = std::make_unique<report::Report>(QStringLiteral("QRP_RESVENDA"));
        // A4 is 210 mm wide; less 10 on either side that leaves 190, the width of the rules and
        // the title. The last entry of kColumns starts at 171 and is 19 wide, so it ends exactly
        // there and a wider column must take its space from another.
        r->page().setPaper(report::Paper::A4);
        r->page().setMargins(10, 10, 10, 10);
        r->setDataSource(std::make_shared<report::ClientDataSetSource>(*CDS_RESVENDA));
        report::Band& header = r->addBand(report::BandType::PageHeader, 24);
        auto& empresa = header.addLabel(QStringLiteral("QRL_EMPRESA"), registers::nomeEmpresa(), {0, 0, 130, 6});
        empresa.setBold(true);
        empresa.setFontSize(12);
        auto& titulo = header.addLabel(
            QStringLiteral("QRL_TITULO"),
            QStringLiteral("RESUMO DE VENDAS - PERÍODO: ") + inicioListado_.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral(" A ") + fimListado_.toString(QStringLiteral("dd/MM/yyyy")),
            {0, 8, 190, 6});
        titulo.setBold(true);
        // Headings and detail rows are both laid out from kColumns, which keeps each heading above
        // its values.
        report::addColumnHeadings(header, kColumns, 17);
        header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 22, 190, 1});
        report::addColumnData(r->addBand(report::BandType::Detail, 5), kColumns);
        report::Band& summary = r->addBand(report::BandType::Summary, 18);
        summary.addShape(QStringLiteral("QRS_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
        // The amounts are the texts already on screen, so the footer cannot differ from the window
        // through a second calculation or rounding.
        const std::pair<const char*, QLineEdit*> linhas[] = {
            {"Sub-Total...:", Edit_total}, {"Entradas (em dinheiro):", ed_entradas}, {"TOTAL....:", Ed_totalgeral}};
        qreal y = 2;
        for (const auto& [rotulo, campo] : linhas) {
            // The height makes the names unique: y runs through 2, 7 and 12. The third line ends
            // at 17, inside the band's 18; a fourth would need a higher band.
            summary.addLabel(QStringLiteral("QRL_T_%1").arg(y), QString::fromUtf8(rotulo), {100, y, 55, 5})
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
            summary.addLabel(QStringLiteral("QRL_V_%1").arg(y), campo->text(), {155, y, 35, 5})
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
            y += 5;
        }
        // The report is moved away here, so r and the bands taken from it must not be used after
        // this call.
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Resumo de Vendas"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

namespace sales::summary {

// The right is checked before the window is built, so a refused operator gets only the message.
// The window lives on the stack, which works because it is shown modally and the call returns only
// after it closes.
void abrirResumoVendas(QWidget* parent)
{
    if (shell::session().movg_rc != 1) {
        ui::message(QStringLiteral("O Acesso a Área de Resumo de vendas não está sendo permitido em seu Cadastro de "
                                   "operador!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    TFORM_RESVENDA window(parent);
    ui::showModal(&window);
}

} // namespace sales::summary
