/*
 * Shows the settlements of customer and supplier accounts entered in a period, for checking, with
 * a total, a printed report and an export to Excel. The two tabs are twins made by buildTab, each
 * with its own dates, dataset and total; buildWindow then gives each grid its columns, colours and
 * menu. A query opens the tab's dataset and copies its aggregate into the total field, and the
 * report takes its total from that field. Each showing of the window closes both datasets and
 * starts from today's date.
 */
#include "finance/unt_confbaixa.h"

#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "finance/unt_rel_conferencia.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "shell/error_door.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The footnote belongs to the "( * )" in the period label that buildTab writes, so the two marks
// must stay the same.
const QString kPeriodo =
    QStringLiteral("( * ) Período que foi digitado a Baixa, mesmo que a Data de Pagto tenha sido outra.");

// The list's total as the aggregate of its query.
double totalOf(db::ClientDataSet& rows)
{
    // A missing aggregate or a closed dataset counts as 0, so a total can be asked for at any
    // time.
    const db::Aggregate* total = rows.findAggregate(QStringLiteral("TOTAL"));
    return total && rows.isActive() ? total->value().toDouble() : 0;
}

} // namespace

TFORM_CONFBAIXA::TFORM_CONFBAIXA(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FORM_CONFBAIXA"));
    setCaption(QStringLiteral("QUIRANOVA - CONFERÊNCIA DE BAIXAS"));
    // Each dataset gets an aggregate with the same name, "TOTAL", over its own amount column. That
    // shared name is what lets totalOf serve both lists.
    CDS_CONF_BAIXAREC = finance::makeList(-1);
    CDS_CONF_BAIXAREC->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(TOTAL_REC)"));
    CDS_CONF_BAIXAPAG = finance::makeList(-1);
    CDS_CONF_BAIXAPAG->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(TOTAL_PAG)"));
    // Comes after the datasets, because buildTab binds each grid to the pointer it is given;
    // called earlier, it would pass null.
    buildWindow();
}

TFORM_CONFBAIXA::~TFORM_CONFBAIXA() = default;

// Makes one tab and hands its widgets back through the reference parameters, which are the
// window's members. Those members are usable only after this call. The dataset is merely bound to
// the grid; its owner remains the window.
QWidget* TFORM_CONFBAIXA::buildTab(ui::DateEdit*& de, ui::DateEdit*& ate, QPushButton*& consultar, ui::DBGrid*& grid,
                                   ui::CurrencyEdit*& total, QPushButton*& imprimir, db::ClientDataSet* rows)
{
    auto* tab = new QWidget(this);
    de = new ui::DateEdit(tab);
    ate = new ui::DateEdit(tab);
    for (ui::DateEdit* d : {de, ate})
        d->setMaximumWidth(140);
    consultar = new QPushButton(QStringLiteral("Consultar"), tab);
    imprimir = new QPushButton(QStringLiteral("IMPRIMIR"), tab);
    // Keeps Enter in a dialog from pressing one of these buttons by itself and so starting a query
    // or a print.
    for (QPushButton* b : {consultar, imprimir})
        b->setAutoDefault(false);
    total = new ui::CurrencyEdit(tab);
    // The total is a result of the query, so it can be neither typed over nor reached with the
    // keyboard or a click.
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    auto* source = new ui::DataSource(rows, this);
    source->setAutoEdit(false);
    grid = new ui::DBGrid(tab);
    grid->setDataSource(source);
    grid->setRowSelect(true);
    finance::paintSelectionYellow(*grid);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período ( * ):"), tab));
    period->addWidget(de);
    period->addWidget(new QLabel(QStringLiteral("a"), tab));
    period->addWidget(ate);
    period->addWidget(consultar);
    period->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(kPeriodo, tab), 1);
    bottom->addWidget(new QLabel(QStringLiteral("TOTAL....:"), tab));
    bottom->addWidget(total);
    bottom->addWidget(imprimir);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(period);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    return tab;
}

// The tabs come first, since the columns, stylers, menus and connections below all use the members
// that buildTab fills.
void TFORM_CONFBAIXA::buildWindow()
{
    PageControl1 = new QTabWidget(this);
    // The arguments pair each tab with its own set of members: dates 1 and 2 with the customer
    // list, 3 and 4 with the supplier list. The click handlers rely on the same pairing.
    PageControl1->addTab(buildTab(DateEdit1, DateEdit2, Button1, DBGrid1, TOTAL_REC, BitBtn1, CDS_CONF_BAIXAREC.get()),
                         QStringLiteral("BAIXAS DE CLIENTES"));
    PageControl1->addTab(buildTab(DateEdit3, DateEdit4, Button2, DBGrid2, TOTAL_PAG, BitBtn2, CDS_CONF_BAIXAPAG.get()),
                         QStringLiteral("BAIXA DE FORNECEDORES"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1150, 560);

    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    QFont bold = QApplication::font();
    bold.setBold(true);
    DBGrid1->setColumns({
        {.field = QStringLiteral("CODPED_REC"),
         .title = QStringLiteral("PEDIDO"),
         .displayFormat = QStringLiteral("#000000"),
         .width = 65},
        {.field = QStringLiteral("CODCLI_REC"),
         .title = QStringLiteral("CÓDIGO"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 60},
        {.field = QStringLiteral("NOME_CLI"), .title = QStringLiteral("CLIENTE"), .width = 220},
        {.field = QStringLiteral("N_PARC"), .title = QStringLiteral("PARC"), .width = 40},
        {.field = QStringLiteral("MEIO_PAGTO_REC"), .title = QStringLiteral("MEIO PAGTO"), .width = 95},
        {.field = QStringLiteral("VENC_REC"), .title = QStringLiteral("VENC."), .displayFormat = date, .width = 70},
        {.field = QStringLiteral("JUROS_REC"), .title = QStringLiteral("JUROS"), .displayFormat = money, .width = 75},
        {.field = QStringLiteral("DESC_REC"), .title = QStringLiteral("DESCONTO"), .displayFormat = money, .width = 80},
        {.field = QStringLiteral("DATAPAG_REC"),
         .title = QStringLiteral("PAGO EM"),
         .displayFormat = date,
         .width = 70},
        {.field = QStringLiteral("TOTAL_REC"),
         .title = QStringLiteral("RECEBIDO"),
         .displayFormat = money,
         .width = 85},
        {.field = QStringLiteral("DATA_BAIXA_REC"),
         .title = QStringLiteral("DATA DA BAIXA"),
         .displayFormat = date,
         .width = 115,
         .alignment = Qt::AlignCenter,
         .titleFont = bold},
    });
    // Sets only the settlement date column in bold, to match its title. The font is captured by
    // value because the local is gone when the grid paints.
    DBGrid1->setCellStyler([bold](const ui::CellContext& cell, ui::CellStyle& style) {
        if (cell.gridColumn().field == QLatin1String("DATA_BAIXA_REC"))
            style.font = bold;
    });
    DBGrid2->setColumns({
        {.field = QStringLiteral("NOME_FOR"), .title = QStringLiteral("FORNECEDOR"), .width = 200},
        {.field = QStringLiteral("N_DOC_PAG"), .title = QStringLiteral("Nº DOC."), .width = 80},
        {.field = QStringLiteral("DESCR_PAG"), .title = QStringLiteral("DESCRIÇÃO"), .width = 200},
        {.field = QStringLiteral("N_PARC_PAG"), .title = QStringLiteral("PARC"), .width = 40},
        {.field = QStringLiteral("ESPECIE_PAG"), .title = QStringLiteral("ESPECIE"), .width = 90},
        {.field = QStringLiteral("VENC_PAG"), .title = QStringLiteral("VENCTO"), .displayFormat = date, .width = 70},
        {.field = QStringLiteral("JUROS_PAG"), .title = QStringLiteral("JUROS"), .displayFormat = money, .width = 75},
        {.field = QStringLiteral("DESC_PAG"), .title = QStringLiteral("DESCONTO"), .displayFormat = money, .width = 80},
        {.field = QStringLiteral("TOTAL_PAG"),
         .title = QStringLiteral("VLR. PAGO"),
         .displayFormat = money,
         .width = 85},
        {.field = QStringLiteral("DATAPAG_PAG"),
         .title = QStringLiteral("DATA BAIXA"),
         .displayFormat = date,
         .width = 85},
    });
    // The test reads ESPECIE_PAG of the cell's row whatever column is being painted, so the whole
    // row changes colour. "Cheque " is trimmed and turns magenta; "CHEQUE" differs in case and
    // stays black.
    DBGrid2->setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        style.foreground = cell.text(QStringLiteral("ESPECIE_PAG")).trimmed() == QLatin1String("Cheque")
            ? QColor(Qt::magenta)
            : QColor(Qt::black);
    });

    // Pairs each grid with the member function that exports it, so one loop builds both menus. The
    // names are copied again in the capture lists because they are structured bindings, which C++
    // before C++20 does not let a lambda capture directly.
    for (auto [grid, export_] :
         {std::pair{DBGrid1, &TFORM_CONFBAIXA::ExportarReceber}, std::pair{DBGrid2, &TFORM_CONFBAIXA::ExportarPagar}}) {
        // The menu belongs to the window and is used again on each request. popup returns at once,
        // so a local menu would be destroyed while still on screen.
        auto* menu = new QMenu(this);
        menu->addAction(QStringLiteral("Exportar para o Excel"), this,
                        [this, export_ = export_] { (this->*export_)(); });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid = grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    finance::mapWindowKeys(*this);
}

// Resets the window each time it is shown. Closing the datasets also matters to the print buttons,
// which run the query themselves only when the list is not open.
void TFORM_CONFBAIXA::formShow()
{
    CDS_CONF_BAIXAREC->close();
    CDS_CONF_BAIXAPAG->close();
    const QDate today = QDate::currentDate();
    for (ui::DateEdit* d : {DateEdit1, DateEdit2, DateEdit3, DateEdit4})
        d->setDate(today);
    TOTAL_REC->clear();
    TOTAL_PAG->clear();
    DateEdit1->setFocus();
}

// Reads the customer settlements of the period and then their total. The order counts: before the
// dataset is open totalOf answers 0.
void TFORM_CONFBAIXA::Button1Click()
{
    try {
        customers::openWith(*CDS_CONF_BAIXAREC, finance::reviewReceivables(DateEdit1->date(), DateEdit2->date()));
        TOTAL_REC->setValue(totalOf(*CDS_CONF_BAIXAREC));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The supplier side of Button1Click, with dates 3 and 4 and the payables query.
void TFORM_CONFBAIXA::Button2Click()
{
    try {
        customers::openWith(*CDS_CONF_BAIXAPAG, finance::reviewPayables(DateEdit3->date(), DateEdit4->date()));
        TOTAL_PAG->setValue(totalOf(*CDS_CONF_BAIXAPAG));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Prints the list already on screen, or runs the query first when nothing has been consulted since
// the window was shown. Changing the dates alone does not read the list again.
void TFORM_CONFBAIXA::BitBtn1Click()
{
    try {
        ui::WaitCursor wait;
        if (!CDS_CONF_BAIXAREC->isActive())
            Button1Click();
        // The report object holds the layouts of both tabs and so takes both datasets, though only
        // the customer layout is filled in and moved out here.
        TRel_conferencia rel(*CDS_CONF_BAIXAREC, *CDS_CONF_BAIXAPAG);
        rel.QRL_EMPRESAREC->setCaption(registers::nomeEmpresa());
        // Taken from the total field and not summed again, which is why the query must have run
        // before this point.
        rel.QRL_TOTALREC->setCaption(base::reais(TOTAL_REC->value()));
        // The cursor object lives until the end of the try block, so it is released by hand before
        // the report is handed over.
        wait.release();
        registers::imprimirRelatorio(std::move(rel.QRP_CONFERENCIA_REC), QStringLiteral("Relatório de Conferência"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Same steps as BitBtn1Click for the suppliers: an open list is printed as it stands, and the
// payables layout is the one moved out.
void TFORM_CONFBAIXA::BitBtn2Click()
{
    try {
        ui::WaitCursor wait;
        if (!CDS_CONF_BAIXAPAG->isActive())
            Button2Click();
        TRel_conferencia rel(*CDS_CONF_BAIXAREC, *CDS_CONF_BAIXAPAG);
        rel.QRL_EMPRESAPAG->setCaption(registers::nomeEmpresa());
        rel.QRL_TOTALPAG->setCaption(base::reais(TOTAL_PAG->value()));
        wait.release();
        registers::imprimirRelatorio(std::move(rel.QRP_CONFERENCIA_PAG), QStringLiteral("Relatório de Conferência"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Passes the grid along with the dataset. Unlike the print, it does not run the query first.
void TFORM_CONFBAIXA::ExportarReceber()
{
    try {
        registers::exportarExcel(*DBGrid1, *CDS_CONF_BAIXAREC,
                                 QStringLiteral("Conferência de Baixa de Clientes - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TFORM_CONFBAIXA::ExportarPagar()
{
    try {
        registers::exportarExcel(*DBGrid2, *CDS_CONF_BAIXAPAG,
                                 QStringLiteral("Conferência de Baixa de Fornecedores - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
