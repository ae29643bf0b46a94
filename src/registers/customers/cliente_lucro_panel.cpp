/*
 * Lists the items sold between two dates with their gross profit, and totals the sales and the
 * profit. BTN_CONSULTARClick() does the main work: it wraps the period query in an outer SELECT
 * that computes the profit columns, opens it in CDS_LUCRO and walks the rows to add up the totals.
 * The grid, the report and the export all use that same dataset, while the report takes its totals
 * from the two labels. Errors are shown where they happen, so printing checks whether the dataset
 * is active to know if the query worked.
 */
#include "registers/customers/cliente_lucro_panel.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/customers/customer_reports.h"
#include "registers/customers/customer_sql.h"
#include "shell/company_data.h"
#include "shell/error_door.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TPanel_lucro::TPanel_lucro(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_lucro"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    CDS_LUCRO = std::make_unique<db::ClientDataSet>();
    CDS_LUCRO->setConnection(&DM->CONEX);
    // The rows are the result of a computed query, with no single table row behind them to edit.
    CDS_LUCRO->setReadOnly(true);
    DS_LUCRO = new ui::DataSource(CDS_LUCRO.get(), this);

    auto* title = new QLabel(QStringLiteral("INFORMAÇÕES DE LUCRATIVIDADE BRUTA NAS VENDAS"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    DT_INICIO = new ui::DateEdit(this);
    DT_FIM = new ui::DateEdit(this);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar/Calcular"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("Imprimir"), this);
    DBGrid_lucro = new ui::DBGrid(this);
    DBGrid_lucro->setDataSource(DS_LUCRO);
    DBGrid_lucro->setRowSelect(true);
    // LUCRO_UNIT and TOTAL_LUCRO are not table columns: they are aliases made by the outer SELECT
    // in BTN_CONSULTARClick(). Renaming one there means renaming it here too.
    DBGrid_lucro->setColumns({
        {QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
        {QStringLiteral("NOME_PROD"), QStringLiteral("PRODUTO"), {}, 300},
        {QStringLiteral("PC_VENDIDO"), QStringLiteral("VENDIDO POR"), QStringLiteral("#,##0.00"), 90},
        {QStringLiteral("CUST_PROD"), QStringLiteral("CUST. UNIT."), QStringLiteral("#,##0.00"), 90},
        {QStringLiteral("CUSTF_PROD"), QStringLiteral("CUST. FINAL"), QStringLiteral("#,##0.00"), 90},
        {QStringLiteral("LUCRO_UNIT"), QStringLiteral("LUCRO UNIT."), QStringLiteral("#,##0.00"), 90},
        {QStringLiteral("QT_VD"), QStringLiteral("QUT"), {}, 60},
        {QStringLiteral("TOTAL_LUCRO"), QStringLiteral("Total Lucro"), QStringLiteral("#,##0.00"), 100},
    });
    LBL_TOTALVENDAS = new QLabel(base::reais(0), this);
    LBL_TOTAL = new QLabel(base::reais(0), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Período de"), this));
    top->addWidget(DT_INICIO);
    top->addWidget(new QLabel(QStringLiteral("até"), this));
    top->addWidget(DT_FIM);
    top->addWidget(BTN_CONSULTAR);
    top->addStretch();
    top->addWidget(BTN_IMPRIMIR);
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total em Vendas:"), this), 0, 0);
    totals->addWidget(LBL_TOTALVENDAS, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total de Lucro Bruto:"), this), 1, 0);
    totals->addWidget(LBL_TOTAL, 1, 1);
    totals->addWidget(
        new QLabel(QStringLiteral("Total de lucros não inclui custos de Diferença de ICMS e Impostos de Saídas."),
                   this),
        0, 2);
    totals->addWidget(new QLabel(QStringLiteral("Sobre o preço de venda já inclui Descontos!"), this), 1, 2);
    totals->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(DBGrid_lucro, 1);
    layout->addLayout(totals);

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarClick(); });
    DBGrid_lucro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_lucro, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(DBGrid_lucro->viewport()->mapToGlobal(at)); });
    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
}

// Defined where db::ClientDataSet is a complete type, which the unique_ptr member needs for its
// deletion.
TPanel_lucro::~TPanel_lucro() = default;

void TPanel_lucro::reset()
{
    CDS_LUCRO->close();
    totalVendas = totalLucro = 0;
    LBL_TOTALVENDAS->setText(base::reais(0));
    LBL_TOTAL->setText(base::reais(0));
}

// Both dates are required; otherwise the rows and totals of the last query stay as they are. A
// missing final cost counts as 0 through COALESCE, so the whole selling price of such an item
// becomes profit.
void TPanel_lucro::BTN_CONSULTARClick()
{
    if (!DT_INICIO->hasValidDate() || !DT_FIM->hasValidDate()) {
        ui::showMessage(QStringLiteral("Informe o Período!"));
        DT_INICIO->setFocus();
        return;
    }
    try {
        // Tied to the try block: when something throws, this object is destroyed before the
        // handler below shows its message.
        ui::WaitCursor wait;
        const customers::Statement st = customers::profitInPeriod(DT_INICIO->date(), DT_FIM->date());
        CDS_LUCRO->close();
        // Profit per unit on the product's current final cost.
        CDS_LUCRO->setCommandText(
            QStringLiteral("SELECT L.*, (L.PC_VENDIDO - COALESCE(L.CUSTF_PROD, 0)) AS LUCRO_UNIT,"
                           " L.QT_VD * (L.PC_VENDIDO - COALESCE(L.CUSTF_PROD, 0)) AS TOTAL_LUCRO FROM (")
            + st.sql + QStringLiteral(") L"));
        // The parameters belong to the inner statement, and wrapping it leaves their names
        // unchanged. They are set after the command text that contains them and before the open.
        for (const auto& [name, value] : st.params)
            CDS_LUCRO->setParam(name, value);
        CDS_LUCRO->setPacketRecords(-1);
        CDS_LUCRO->open();
        totalVendas = totalLucro = 0;
        // Keeps the grid from following the cursor through every row while the totals are added.
        CDS_LUCRO->disableControls();
        // With 3 units sold at 10.00 and a final cost of 6.50, LUCRO_UNIT is 3.50, so the row adds
        // 30.00 to the sales and 10.50 to the profit. An item sold below cost has a negative
        // LUCRO_UNIT and lowers the profit total.
        for (CDS_LUCRO->first(); !CDS_LUCRO->eof(); CDS_LUCRO->next()) {
            const double qt = CDS_LUCRO->fieldByName(QStringLiteral("QT_VD"))->asFloat();
            totalVendas += qt * CDS_LUCRO->fieldByName(QStringLiteral("PC_VENDIDO"))->asFloat();
            totalLucro += qt * CDS_LUCRO->fieldByName(QStringLiteral("LUCRO_UNIT"))->asFloat();
        }
        // The loop ends past the last row; going back to the first gives the grid a current row
        // before it is enabled again.
        CDS_LUCRO->first();
        CDS_LUCRO->enableControls();
        LBL_TOTALVENDAS->setText(base::reais(totalVendas));
        LBL_TOTAL->setText(base::reais(totalLucro));
    } catch (const std::exception& e) {
        // The exception may come before the controls were disabled (a failed open) or after (in
        // the loop), so they are enabled again only when needed. Without this the grid would stay
        // frozen after an error.
        if (CDS_LUCRO->controlsDisabled())
            CDS_LUCRO->enableControls();
        shell::showError(e);
    }
}

void TPanel_lucro::BTN_IMPRIMIRClick()
{
    try {
        // Queries only when no rows are open. If they are, the report shows the last query, even
        // when the dates have been changed since. A query that was refused for a missing date or
        // that failed leaves the dataset closed, and the next test ends the print.
        if (!CDS_LUCRO->isActive())
            BTN_CONSULTARClick();
        if (!CDS_LUCRO->isActive())
            return;
        auto r = customers::relInfoLucra(*CDS_LUCRO);
        customers::label(*r, QStringLiteral("QRL_EMPRESA_INFOLUCRO"))->setCaption(shell::company().razao_emp);
        customers::label(*r, QStringLiteral("QRL_EMPRESA_INFO_LUCRA"))->setCaption(registers::nomeEmpresa());
        // Copied from the labels, already formatted as money, so the report repeats the totals on
        // the panel without adding them up again.
        customers::label(*r, QStringLiteral("QRL_TOTALVENDAS"))->setCaption(LBL_TOTALVENDAS->text());
        customers::label(*r, QStringLiteral("QRL_TOTAL_LUCRO_BRUTO"))->setCaption(LBL_TOTAL->text());
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Relatório de Lucros"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TPanel_lucro::ExportarClick()
{
    try {
        registers::exportarExcel(*DBGrid_lucro, *CDS_LUCRO, QStringLiteral("Lucro bruto sobre Vendas - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
