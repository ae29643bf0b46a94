/*
 * Runs the customer history window over three read-only lists on the shared DM connection: paid
 * instalments, open instalments and purchases, the last with a nested item dataset. The
 * constructor creates the datasets first and then the widgets bound to them; BTN_CONSULTARClick
 * fills the lists from the typed code, and showTotals derives the labels under the grids. Menus,
 * F9, exports and reports work afterwards on the rows already loaded, and a print button runs the
 * query itself when its list is still closed. The comment, product and finance windows are reached
 * through shared request objects, which are filled just before the opener is called. The member
 * hoje stands for today in the paid query, the row colours and the interest.
 */
#include "registers/customers/unt_formhistcli.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/db/aggregate.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/customers/customer_reports.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/instalment_details.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/juros_ate_hoje.h"
#include "shell/program_identity.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Formats a delay for the labels, so 12 becomes "12 dias"; there is no singular form, and 1 gives
// "1 dias".
QString days(int d)
{
    return QString::number(d) + QStringLiteral(" dias");
}

// Creates a closed dataset on the shared connection; it holds no rows until customers::openWith
// gives it a statement. The list is read-only, so a comment saved in another window shows up here
// only through a refresh, as ComentarioClick does.
std::unique_ptr<db::ClientDataSet> makeList()
{
    auto cds = std::make_unique<db::ClientDataSet>();
    cds->setConnection(&DM->CONEX);
    cds->setPacketRecords(-1);
    cds->setReadOnly(true);
    return cds;
}

// Builds the column set shared by both instalment grids so that they stay alike. With withDelay
// the ATRASO column is put between JUROS and DATAPAG_REC, giving 11 columns instead of 10. The
// stylers find cells by these field names, so renaming a field here also means changing them.
std::vector<ui::GridColumn> instalmentColumns(bool withDelay)
{
    std::vector<ui::GridColumn> columns = {
        {QStringLiteral("CODPED_REC"), QStringLiteral("PEDIDO"), QStringLiteral("#00000"), 60},
        {QStringLiteral("DESCR_REC"), QStringLiteral("DESCRIÇÃO"), {}, 220},
        {QStringLiteral("N_PARC"), QStringLiteral("PARC"), {}, 45},
        {QStringLiteral("VENC_REC"), QStringLiteral("VENCTO"), {}, 80},
        {QStringLiteral("VLR_REC"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 80},
        {QStringLiteral("DESC_REC"), QStringLiteral("DESCONTO"), QStringLiteral("#,##0.00"), 75},
        {QStringLiteral("JUROS_REC"), QStringLiteral("JUROS"), QStringLiteral("#,##0.00"), 70},
    };
    if (withDelay)
        columns.push_back({QStringLiteral("ATRASO"), QStringLiteral("Atraso"), {}, 55});
    columns.push_back({QStringLiteral("DATAPAG_REC"), QStringLiteral("DATA PAGTO"), {}, 80});
    columns.push_back({QStringLiteral("TOTAL_REC"), QStringLiteral("TOTAL PAGO"), QStringLiteral("#,##0.00"), 85});
    columns.push_back({QStringLiteral("STATUS_ROT"), QStringLiteral("ROT"), {}, 35});
    return columns;
}

// Reads the aggregate named TOTAL, which sums a different field in each list: TOTAL_REC for the
// paid one and VLR_REC for the open one. A closed dataset, or one without that aggregate, yields 0
// rather than an error.
double aggregateValue(const db::ClientDataSet& cds)
{
    const db::Aggregate* total = cds.findAggregate(QStringLiteral("TOTAL"));
    return total && cds.isActive() ? total->value().toDouble() : 0;
}

} // namespace

// The datasets must exist before buildWindow runs, because the data sources created there take
// their pointers.
TForm_histcli::TForm_histcli(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_histcli"));
    setCaption(QStringLiteral("QUIRANOVA - HISTÓRICO DO CLIENTE"));
    CDS_PAGTOS = makeList();
    CDS_PAGTOS->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(TOTAL_REC)"));
    CDS_RECEBER = makeList();
    CDS_RECEBER->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(VLR_REC)"));
    CDS_COMPRAS = makeList();
    // Items follow the purchase through the pair COD_VD and AUTOCOD_VEN, so moving in the
    // purchases grid changes what the detail grid shows. The form keeps a plain pointer and must
    // not delete it.
    CDS_DETCOMPRAS = CDS_COMPRAS->addNestedDetail(QStringLiteral("CDS_DETCOMPRAS"), customers::purchaseItemsSql(),
                                                  {{QStringLiteral("COD_VD"), QStringLiteral("AUTOCOD_VEN")}});
    buildWindow();
}

// Defined here and not in the header because the header only forward-declares db::ClientDataSet,
// and destroying the unique_ptr members needs the complete type.
TForm_histcli::~TForm_histcli() = default;

// Creates the widgets, then the layouts, the menus and the signal and key connections, in that
// order, since each later part uses pointers set by the earlier ones. It runs once, from the
// constructor, and loads no data.
void TForm_histcli::buildWindow()
{
    DS_PAGTOS = new ui::DataSource(CDS_PAGTOS.get(), this);
    DS_RECEBER = new ui::DataSource(CDS_RECEBER.get(), this);
    DS_COMPRAS = new ui::DataSource(CDS_COMPRAS.get(), this);
    DS_DETCOMPRAS = new ui::DataSource(CDS_DETCOMPRAS, this);
    for (ui::DataSource* ds : {DS_PAGTOS, DS_RECEBER, DS_COMPRAS, DS_DETCOMPRAS})
        ds->setAutoEdit(false);

    ED_CODCLI = new QLineEdit(this);
    ED_CODCLI->setMaximumWidth(90);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    LBL_NOMECLI = new QLabel(QStringLiteral("-----"), this);
    QFont bold = LBL_NOMECLI->font();
    bold.setBold(true);
    LBL_NOMECLI->setFont(bold);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("CÓDIGO DO CLIENTE:"), this));
    top->addWidget(ED_CODCLI);
    top->addWidget(BTN_CONSULTAR);
    top->addWidget(LBL_NOMECLI, 1);
    top->addWidget(BTN_IMPRIMIR);

    // Gives the grids of this window the same behaviour: whole-row selection and sorting by a
    // click on the title. Because the user can reorder rows this way, code that needs a certain
    // order has to sort for itself, as showTotals does.
    const auto grid = [this](ui::DataSource* ds, const std::vector<ui::GridColumn>& columns) {
        auto* g = new ui::DBGrid(this);
        g->setDataSource(ds);
        g->setRowSelect(true);
        g->setTitleSort(true);
        g->setColumns(columns);
        return g;
    };
    DBGrid_compras =
        grid(DS_COMPRAS,
             {
                 {QStringLiteral("N_PED_VEN"), QStringLiteral("PEDIDO"), {}, 60},
                 {QStringLiteral("DATA_VEN"), QStringLiteral("D A T A"), {}, 80},
                 {QStringLiteral("TIPO_VEN"), QStringLiteral("TIPO"), {}, 70},
                 {QStringLiteral("FORM_PG_VEN"), QStringLiteral("FORMA PAGTO"), {}, 100},
                 {QStringLiteral("MEIO_PAGTO_VEN"), QStringLiteral("MEIO PAGTO"), {}, 100},
                 {QStringLiteral("N_PAR_VEN"), QStringLiteral("PARC"), {}, 45},
                 {QStringLiteral("VLR_ENT_VEN"), QStringLiteral("ENTRADA"), QStringLiteral("#,##0.00"), 80},
                 {QStringLiteral("VLR_DES_VEN"), QStringLiteral("DESCONTO"), QStringLiteral("#,##0.00"), 80},
                 {QStringLiteral("TOTAL_SERV"), QStringLiteral("SERVIÇOS"), QStringLiteral("#,##0.00"), 80},
                 {QStringLiteral("VLR_TOTAL_VEN"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 90},
             });
    // Starts from the application font, so only the weight of the total cell differs from the
    // default text.
    DBGrid_compras->setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        if (cell.gridColumn().field == QLatin1String("VLR_TOTAL_VEN")) {
            QFont f = QApplication::font();
            f.setBold(true);
            style.font = f;
        }
    });
    DBGrid_detcompras = grid(DS_DETCOMPRAS,
                             {
                                 {QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
                                 {QStringLiteral("CODBARRA_PROD"), QStringLiteral("CÓD. BARRA"), {}, 110},
                                 {QStringLiteral("NOMEPROD_VD"), QStringLiteral("NOME DO PRODUTO"), {}, 280},
                                 {QStringLiteral("QT_VD"), QStringLiteral("QUANT"), {}, 60},
                                 {QStringLiteral("VLR_VD"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 80},
                             });

    const QIcon commentIcon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    // Puts an icon on the VLR_REC cell of an instalment that has a comment. The test reads CM from
    // the row although no column shows it, so both instalment queries must keep returning that
    // field. The lambda is copied into both grid stylers.
    const auto commentMarker = [commentIcon](const ui::CellContext& cell, ui::CellStyle& style) {
        if (cell.gridColumn().field == QLatin1String("VLR_REC") && !cell.text(QStringLiteral("CM")).isEmpty())
            style.icon = commentIcon;
    };
    DBGrid_pagos = grid(DS_PAGTOS, instalmentColumns(true));
    // The marker runs first and sets just the icon; the red text then applies to the ATRASO column
    // on every paid row, whatever the number of days.
    DBGrid_pagos->setCellStyler([commentMarker](const ui::CellContext& cell, ui::CellStyle& style) {
        commentMarker(cell, style);
        if (cell.gridColumn().field == QLatin1String("ATRASO"))
            style.foreground = QColor(Qt::red);
    });
    DBGrid_receber = grid(DS_RECEBER, instalmentColumns(false));
    // Colours the whole row by its state, and the order of the tests matters: a payment date wins
    // over the due date. With hoje on 10 March, an unpaid instalment due on the 9th is red, on the
    // 10th dark green and on the 11th black; one without a valid due date is black too. The
    // captured this means that a changed hoje counts at the next painting.
    DBGrid_receber->setCellStyler([this, commentMarker](const ui::CellContext& cell, ui::CellStyle& style) {
        commentMarker(cell, style);
        const QDate due = cell.value(QStringLiteral("VENC_REC")).toDate();
        const bool paid = cell.value(QStringLiteral("DATAPAG_REC")).isValid();
        if (paid)
            style.foreground = QColor(Qt::blue);
        else if (due.isValid() && hoje > due)
            style.foreground = QColor(Qt::red);
        else if (due.isValid() && hoje == due)
            style.foreground = QColor(Qt::darkGreen);
        else
            style.foreground = QColor(Qt::black);
        // Kept apart from the colour chain so that the current row gets its yellow background and
        // still shows its state in the text colour.
        if (cell.isCurrentRow())
            style.background = QColor(255, 255, 128);
    });

    LBL_TOTALPAG = new QLabel(QStringLiteral("R$ 0,00"), this);
    E_TOTALPAGO = new QLabel(QStringLiteral("R$ 0,00"), this);
    LBL_MEDIA_ATRASO3 = new QLabel(QStringLiteral("0 dias"), this);
    LBL_MEDIA_ATRASO = new QLabel(QStringLiteral("0 dias"), this);
    E_TOTALRECEBER = new QLabel(QStringLiteral("R$ 0,00"), this);
    BTN_IMPRIMIR_PAGOS = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    BTN_IMPRIMIR_RECEBER = new QPushButton(QStringLiteral("IMPRIMIR"), this);

    auto* pagos = new QWidget(this);
    auto* pagosLayout = new QVBoxLayout(pagos);
    pagosLayout->addWidget(DBGrid_pagos, 1);
    auto* pagosTotals = new QGridLayout;
    pagosTotals->addWidget(new QLabel(QStringLiteral("Total de pagamentos do Cliente..:"), pagos), 0, 0);
    pagosTotals->addWidget(LBL_TOTALPAG, 0, 1);
    pagosTotals->addWidget(new QLabel(QStringLiteral("Total Pago..:"), pagos), 1, 0);
    pagosTotals->addWidget(E_TOTALPAGO, 1, 1);
    pagosTotals->addWidget(new QLabel(QStringLiteral("Média de Atraso nos Pagamentos:"), pagos), 0, 2);
    pagosTotals->addWidget(new QLabel(QStringLiteral("Últimos 3 Pagtos:"), pagos), 0, 3);
    pagosTotals->addWidget(LBL_MEDIA_ATRASO3, 0, 4);
    pagosTotals->addWidget(new QLabel(QStringLiteral("Atraso Médio:"), pagos), 1, 3);
    pagosTotals->addWidget(LBL_MEDIA_ATRASO, 1, 4);
    pagosTotals->addWidget(BTN_IMPRIMIR_PAGOS, 0, 5, 2, 1);
    pagosTotals->setColumnStretch(2, 1);
    pagosLayout->addLayout(pagosTotals);

    auto* receber = new QWidget(this);
    auto* receberLayout = new QVBoxLayout(receber);
    receberLayout->addWidget(DBGrid_receber, 1);
    auto* receberTotals = new QHBoxLayout;
    receberTotals->addWidget(new QLabel(QStringLiteral("Total  a Receber:"), receber));
    receberTotals->addWidget(E_TOTALRECEBER);
    receberTotals->addStretch();
    receberTotals->addWidget(new QLabel(QStringLiteral("F9 - Juros até hoje"), receber));
    receberTotals->addWidget(BTN_IMPRIMIR_RECEBER);
    receberLayout->addLayout(receberTotals);

    PageControl1 = new QTabWidget(this);
    // PAGOS has to stay the first tab: the export action, PopupParcelasPopup, ComentarioClick and
    // ProdutosCompradosClick all take index 0 to mean the paid list and anything else the open
    // one.
    PageControl1->addTab(pagos, QStringLiteral("PAGOS"));
    PageControl1->addTab(receber, QStringLiteral("A RECEBER"));

    auto* purchases = new QWidget(this);
    auto* purchasesLayout = new QVBoxLayout(purchases);
    purchasesLayout->setContentsMargins(0, 0, 0, 0);
    purchasesLayout->addWidget(new QLabel(QStringLiteral("COMPRAS DO CLIENTE"), purchases));
    purchasesLayout->addWidget(DBGrid_compras, 2);
    purchasesLayout->addWidget(new QLabel(QStringLiteral("Detalhes da compra"), purchases));
    purchasesLayout->addWidget(DBGrid_detcompras, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(purchases);
    splitter->addWidget(PageControl1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    resize(1100, 680);

    PopupParcelas = new QMenu(this);
    // A heading inside the menu; being disabled, it cannot be chosen.
    PopupParcelas->addAction(QStringLiteral("***************** OPÇÕES *****************"))->setEnabled(false);
    // The products and comment windows belong to the finance windows: off while they are missing.
    ProdutosCompradosItem = PopupParcelas->addAction(QStringLiteral("Produtos comprados que gerou esta Parcela"), this,
                                                     [this] { ProdutosCompradosClick(); });
    ComentarioItem = PopupParcelas->addAction(QStringLiteral("Inserir Comentário que houve sobre essa parcela"), this,
                                              [this] { ComentarioClick(); });
    // One action serves both tabs, and the choice is made at the click, not when the menu is
    // built.
    PopupParcelas->addAction(QStringLiteral("Exportar para o Excel"), this,
                             [this] { PageControl1->currentIndex() == 0 ? ExportarPagos() : ExportarReceber(); });
    PopupCompras = new QMenu(this);
    DetalheFinanceiroItem = PopupCompras->addAction(QStringLiteral("Ver detalhe Financeiro desta venda"), this,
                                                    [this] { DetalheFinanceiroClick(); });
    PopupCompras->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarCompras(); });
    // Both grids share one menu, so its entries are brought up to date for the row at hand right
    // before it appears. The position arrives in viewport coordinates, hence the mapping through
    // the viewport and not through the grid itself.
    for (ui::DBGrid* g : {DBGrid_pagos, DBGrid_receber}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            PopupParcelasPopup();
            PopupParcelas->popup(g->viewport()->mapToGlobal(at));
        });
    }
    DBGrid_compras->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_compras, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Checked at each opening of the menu, so an opener registered after this window was built
        // still enables the entry.
        DetalheFinanceiroItem->setEnabled(shell::hasOpener(customers::kDetalheFinanceiroOpener));
        PopupCompras->popup(DBGrid_compras->viewport()->mapToGlobal(at));
    });

    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(BTN_IMPRIMIR_PAGOS, &QPushButton::clicked, this, [this] { BTN_IMPRIMIR_PAGOSClick(); });
    connect(BTN_IMPRIMIR_RECEBER, &QPushButton::clicked, this, [this] { BTN_IMPRIMIR_RECEBERClick(); });
    keys().onEnter(ED_CODCLI, [this] { BTN_CONSULTARClick(); });
    // The second function is a condition: F9 works only while the open instalments grid has the
    // focus, because JurosAteHoje reads the current row of that list.
    keys().map(
        Qt::Key_F9, [this] { JurosAteHoje(); }, [this] { return DBGrid_receber->hasFocus(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
}

void TForm_histcli::formShow()
{
    BTN_CONSULTAR->setFocus();
}

// Loads everything for the typed code: the three lists, the customer's name and then the totals.
// The print handlers also call it when their list is closed, so it reports its own problems and
// gives no result; those callers test the dataset afterwards.
void TForm_histcli::BTN_CONSULTARClick()
{
    const QString code = ED_CODCLI->text().trimmed();
    // A code of nothing but spaces counts as empty after the trim. The return comes before any
    // query, so lists loaded earlier stay on screen.
    if (code.isEmpty()) {
        ui::showMessage(QStringLiteral("Informe o código do cliente!"));
        ED_CODCLI->setFocus();
        return;
    }
    try {
        ui::WaitCursor wait;
        // The paid query takes hoje as well as the code, while the open list is compared with hoje
        // later, in the grid styler and in JurosAteHoje.
        customers::openWith(*CDS_PAGTOS, customers::paidInstalments(code, hoje));
        customers::openWith(*CDS_RECEBER, customers::openInstalments(code));
        customers::openWith(*CDS_COMPRAS, customers::purchases(code));
        // The code travels as the bound parameter CODIGO, so whatever was typed is never pasted
        // into the SQL text.
        customers::Statement name{QStringLiteral("SELECT NOME_CLI FROM CLIENTES WHERE COD_CLI = :CODIGO"),
                                  {{QStringLiteral("CODIGO"), code}}};
        // A local dataset is enough for the single name row; it goes away at the end of the try
        // block.
        db::ClientDataSet nameRow;
        nameRow.setConnection(&DM->CONEX);
        customers::openWith(nameRow, name);
        // No row means no such customer, and the dashes replace the name left from the previous
        // search.
        LBL_NOMECLI->setText(nameRow.isEmpty() ? QStringLiteral("-----")
                                               : nameRow.fieldByName(QStringLiteral("NOME_CLI"))->asString());
        if (nameRow.isEmpty())
            ui::showMessage(QStringLiteral("Cliente não existente"));
        // Has to come after the lists are opened, since it walks CDS_PAGTOS and reads both
        // aggregates. It also runs for an unknown customer, so the labels do not keep the earlier
        // customer's figures.
        showTotals();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Fills the five labels from the loaded lists. The two paid totals differ in source: the loop adds
// up VLR_REC, while the aggregate sums TOTAL_REC. Instalments of 100 and 50 paid with 110 and 50
// give 150 in LBL_TOTALPAG and 160 in E_TOTALPAGO.
void TForm_histcli::showTotals()
{
    // Paid instalments: their values, what was paid, and the delays (a
    // payment on time counts as 0 days); the last three by payment date.
    double valores = 0;
    std::vector<std::pair<QDate, int>> delays;
    db::ClientDataSet& pagos = *CDS_PAGTOS;
    // Keeps the bound grid from following the cursor through each row of the loop; every call
    // needs its enableControls.
    pagos.disableControls();
    for (pagos.first(); !pagos.eof(); pagos.next()) {
        valores += pagos.fieldByName(QStringLiteral("VLR_REC"))->asFloat();
        const db::Field* atraso = pagos.fieldByName(QStringLiteral("ATRASO"));
        const db::Field* paid = pagos.fieldByName(QStringLiteral("DATAPAG_REC"));
        // Each delay is kept with its payment date, because the date is what decides which three
        // are the latest.
        delays.emplace_back(paid->value().toDate(), atraso->isNull() ? 0 : atraso->asInteger());
    }
    // Back to the first row before the controls are enabled, so the grid does not come back
    // standing at the end of the list.
    pagos.first();
    pagos.enableControls();
    std::vector<int> all;
    for (const auto& d : delays)
        all.push_back(d.second);
    // Newest payment first; payments of the same day keep their order in the list. With delays of
    // 25, 5, 10 and 0 days paid in February, March, April and May, the sorted order is 0, 10, 5,
    // 25 and last3 receives 0, 10 and 5, while all holds the four values.
    std::stable_sort(delays.begin(), delays.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> last3;
    // The double bound copes with customers who have fewer than three payments; with none, last3
    // stays empty.
    for (size_t i = 0; i < delays.size() && i < 3; ++i)
        last3.push_back(delays[i].second);
    LBL_TOTALPAG->setText(base::reais(valores));
    E_TOTALPAGO->setText(base::reais(aggregateValue(pagos)));
    LBL_MEDIA_ATRASO->setText(days(customers::averageDays(all)));
    LBL_MEDIA_ATRASO3->setText(days(customers::averageDays(last3)));
    E_TOTALRECEBER->setText(base::reais(aggregateValue(*CDS_RECEBER)));
}

// Shows the interest on the selected open instalment up to hoje. It only displays a message and
// writes nothing back; with no row to read it does nothing.
void TForm_histcli::JurosAteHoje()
{
    db::ClientDataSet& rows = *CDS_RECEBER;
    if (!rows.isActive() || rows.isEmpty())
        return;
    const double valor = rows.fieldByName(QStringLiteral("VLR_REC"))->asFloat();
    const QDate due = rows.fieldByName(QStringLiteral("VENC_REC"))->value().toDate();
    // The same value and due date go to the calculation and to the text, so the message describes
    // exactly what was computed.
    ui::showMessage(shell::jurosAteHojeTexto(rows.fieldByName(QStringLiteral("N_PARC"))->asString(), due, valor,
                                             shell::jurosDaEmpresa(valor, due, hoje)));
}

// Adjusts the shared menu to the visible tab and its current row. It must run before the menu is
// shown, otherwise the wording would belong to the row of an earlier opening.
void TForm_histcli::PopupParcelasPopup()
{
    db::ClientDataSet& rows = PageControl1->currentIndex() == 0 ? *CDS_PAGTOS : *CDS_RECEBER;
    // The order of the tests matters: CM is read only once the list is known to be open and to
    // have a row.
    const bool comment =
        rows.isActive() && !rows.isEmpty() && !rows.fieldByName(QStringLiteral("CM"))->asString().isEmpty();
    // Only the wording changes; both texts lead to the same ComentarioClick.
    ComentarioItem->setText(comment ? QStringLiteral("Ver Comentário que houve sobre essa parcela")
                                    : QStringLiteral("Inserir Comentário que houve sobre essa parcela"));
    ComentarioItem->setEnabled(shell::hasOpener(customers::kComentarioOpener));
    ProdutosCompradosItem->setEnabled(shell::hasOpener(customers::kProdutosOpener));
}

namespace {

// The current instalment of a history list as the finance windows take it.
bool instalmentOf(db::ClientDataSet& rows, const QString& cliente, const QString& nome,
                  customers::InstalmentRequest& request)
{
    // Returning false leaves the request untouched, and the callers then open no window.
    if (!rows.isActive() || rows.isEmpty())
        return false;
    const auto f = [&rows](const char* name) { return rows.fieldByName(QString::fromLatin1(name)); };
    // The request object is shared between openings, so it is emptied first. Otherwise fields not
    // set here, such as gravado and avisaGravacao, would carry over from the instalment handled
    // before.
    request = {};
    request.lanc = f("LANC_REC")->asInt64();
    // An instalment without a sale is passed on with sale number 0.
    request.venda = f("CODVENDA_REC")->isNull() ? 0 : f("CODVENDA_REC")->asInt64();
    // Text that is not a whole number becomes 0 here, since toLongLong reports failure that way.
    request.cliente = cliente.trimmed().toLongLong();
    request.nomeCliente = nome;
    request.parcela = f("N_PARC")->asString().trimmed();
    request.vencimento = f("VENC_REC")->asDate();
    request.valor = f("VLR_REC")->asFloat();
    request.comentario = f("CM")->asString();
    return true;
}

} // namespace

// Opens the comment window for the current instalment of the visible tab and reloads that list if
// something was saved. The reply comes back in the same request object that carried the question,
// which is why it is held by reference.
void TForm_histcli::ComentarioClick()
{
    const bool pagos = PageControl1->currentIndex() == 0;
    db::ClientDataSet& rows = pagos ? *CDS_PAGTOS : *CDS_RECEBER;
    customers::InstalmentRequest& request = customers::instalmentRequest();
    if (!instalmentOf(rows, ED_CODCLI->text(), LBL_NOMECLI->text(), request))
        return;
    // Set after instalmentOf, which clears the whole request; set earlier, it would be lost. It is
    // true for open instalments and false for paid ones.
    request.avisaGravacao = !pagos;
    try {
        shell::openWindow(customers::kComentarioOpener);
        // Read once openWindow has returned. The refresh brings in the new CM, on which the icon
        // and the menu wording depend.
        if (request.gravado)
            rows.refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Uses the same request as ComentarioClick but reads no reply, so the list is not refreshed.
void TForm_histcli::ProdutosCompradosClick()
{
    db::ClientDataSet& rows = PageControl1->currentIndex() == 0 ? *CDS_PAGTOS : *CDS_RECEBER;
    if (!instalmentOf(rows, ED_CODCLI->text(), LBL_NOMECLI->text(), customers::instalmentRequest()))
        return;
    try {
        shell::openWindow(customers::kProdutosOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Passes the selected purchase to the finance detail window. The fields are assigned one by one
// without clearing the request first, so a field added to it has to be set here too, or it keeps
// its last value.
void TForm_histcli::DetalheFinanceiroClick()
{
    db::ClientDataSet& compras = *CDS_COMPRAS;
    if (!compras.isActive() || compras.isEmpty())
        return;
    const auto f = [&compras](const char* name) { return compras.fieldByName(QString::fromLatin1(name)); };
    customers::SaleFinanceRequest& request = customers::saleFinanceRequest();
    request.venda = f("AUTOCOD_VEN")->asInt64();
    request.pedido = f("N_PED_VEN")->asInt64();
    request.data = f("DATA_VEN")->asDate();
    request.entrada = f("VLR_ENT_VEN")->asFloat();
    request.cliente = f("NOME_CLI")->asString();
    try {
        shell::openWindow(customers::kDetalheFinanceiroOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Grid and dataset must be the pair of one list, as in the two exports below. Errors end in a
// message here because the call comes straight from a menu action.
void TForm_histcli::ExportarPagos()
{
    try {
        registers::exportarExcel(*DBGrid_pagos, *CDS_PAGTOS, QStringLiteral("Histórico de pagamentos - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_histcli::ExportarReceber()
{
    try {
        registers::exportarExcel(*DBGrid_receber, *CDS_RECEBER,
                                 QStringLiteral("Histórico de Parcelas a Receber - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_histcli::ExportarCompras()
{
    try {
        registers::exportarExcel(*DBGrid_compras, *CDS_COMPRAS, QStringLiteral("Histórico de Compras - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

namespace {

// Gives the customer line of the reports, for example "12 - LOJA". The name is taken from the
// label, so a code without a customer prints as "12 - -----".
QString customerLine(const QLineEdit* code, const QLabel* name)
{
    return code->text().trimmed() + QStringLiteral(" - ") + name->text();
}

} // namespace

// Prints the open instalments, loading them first if needed. The company data is written into the
// report's labels by element name, so the names used here must match those of the report built by
// relReceber.
void TForm_histcli::BTN_IMPRIMIR_RECEBERClick()
{
    try {
        ui::WaitCursor wait;
        if (!CDS_RECEBER->isActive())
            BTN_CONSULTARClick();
        // Tested again because the search may have ended without opening the list, on an empty
        // code or a failed query. It has told the user already, so this returns silently.
        if (!CDS_RECEBER->isActive())
            return;
        const shell::CompanyData& company = shell::company();
        auto r = customers::relReceber(*CDS_RECEBER);
        customers::label(*r, QStringLiteral("QRL_NOMELOJA_RECE"))->setCaption(registers::nomeEmpresa());
        customers::label(*r, QStringLiteral("QRL_RAZAO_REC"))->setCaption(company.razao_emp);
        customers::label(*r, QStringLiteral("QRL_ENDHITS_RECEBER"))->setCaption(company.end_emp);
        customers::label(*r, QStringLiteral("QRL_BAIRRO_CID_RECEBER"))
            ->setCaption(company.bairro_emp + QStringLiteral("  ") + company.cidade_uf_emp);
        customers::label(*r, QStringLiteral("QRL_CEP_FONE_RECEBER"))
            ->setCaption(QStringLiteral("CEP: ") + company.cep_emp + QStringLiteral("   FONE: ") + company.fone_emp);
        customers::label(*r, QStringLiteral("QRL_CLIENTE_REC"))->setCaption(customerLine(ED_CODCLI, LBL_NOMECLI));
        customers::label(*r, QStringLiteral("QRL_EMPRESA_RODAPE"))->setCaption(company.razao_emp);
        const QString logo = base::programFolder() + QStringLiteral("/DADOS/LOGO_EMPRESA.BMP");
        // The logo is optional: without the bitmap in the DADOS folder the report is printed as it
        // is. The cast also skips loading if the named element is missing or is not an image.
        if (QFile::exists(logo))
            if (auto* image = dynamic_cast<report::ImageElement*>(r->element(QStringLiteral("QR_IMG_LOGOHISTRECEBER"))))
                image->loadFile(logo);
        // Ownership of the report passes on here; r must not be used after this line.
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Relatório a Receber"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Same steps as for the open instalments, with the paid list and only two labels to fill.
void TForm_histcli::BTN_IMPRIMIR_PAGOSClick()
{
    try {
        ui::WaitCursor wait;
        if (!CDS_PAGTOS->isActive())
            BTN_CONSULTARClick();
        if (!CDS_PAGTOS->isActive())
            return;
        auto r = customers::relPagos(*CDS_PAGTOS);
        customers::label(*r, QStringLiteral("QRL_EMPRESA_PAGOS"))->setCaption(registers::nomeEmpresa());
        customers::label(*r, QStringLiteral("QRL_CLIENTE_PAGOS"))->setCaption(customerLine(ED_CODCLI, LBL_NOMECLI));
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Histórico de Pagamentos"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Prints the purchases on the same pattern, with CDS_COMPRAS deciding whether a search is needed.
// The item dataset is passed along with its master, so the report receives both sides of the link
// made in the constructor.
void TForm_histcli::BTN_IMPRIMIRClick()
{
    try {
        ui::WaitCursor wait;
        if (!CDS_COMPRAS->isActive())
            BTN_CONSULTARClick();
        if (!CDS_COMPRAS->isActive())
            return;
        auto r = customers::relHistCompras(*CDS_COMPRAS, *CDS_DETCOMPRAS);
        customers::label(*r, QStringLiteral("QRL_EMPRESA_HISTCOMPRAS"))->setCaption(registers::nomeEmpresa());
        customers::label(*r, QStringLiteral("QRL_CLIENTE_HISTCOMPRAS"))
            ->setCaption(customerLine(ED_CODCLI, LBL_NOMECLI));
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Histórico de Compras"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
