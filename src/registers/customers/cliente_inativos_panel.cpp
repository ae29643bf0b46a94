/*
 * Shows the inactive customers in a grid and lets the operator print, export or delete them. The
 * buttons and the context menu lead to the public click methods, and these all work on the one
 * dataset CDS_INATIVOS, which BTN_CONSULTARClick() fills. The total label is not bound to that
 * dataset, so the methods that change the rows also rewrite it. Errors are caught inside each
 * click method and shown, so a caller learns of a failed query by testing whether the dataset is
 * active.
 */
#include "registers/customers/cliente_inativos_panel.h"

#include "data/unt_mod.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "registers/common/window_doors.h"
#include "registers/customers/customer_reports.h"
#include "registers/customers/customer_sql.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TPanel_inativos::TPanel_inativos(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_INATIVOS"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    CDS_INATIVOS = std::make_unique<db::ClientDataSet>();
    CDS_INATIVOS->setConnection(&DM->CONEX);
    // The list comes from its own query, so the dataset is told which table and key a deleted row
    // belongs to.
    CDS_INATIVOS->setUpdateTable(QStringLiteral("CLIENTES"));
    CDS_INATIVOS->setKeyFields(QStringLiteral("COD_CLI"));
    DS_INATIVOS = new ui::DataSource(CDS_INATIVOS.get(), this);
    DS_INATIVOS->setAutoEdit(false);

    auto* title = new QLabel(QStringLiteral("LISTA DE CLIENTES INATIVOS"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("Imprimir"), this);
    DBGrid_inativos = new ui::DBGrid(this);
    DBGrid_inativos->setDataSource(DS_INATIVOS);
    DBGrid_inativos->setRowSelect(true);
    DBGrid_inativos->setColumns({
        {QStringLiteral("COD_CLI"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
        {QStringLiteral("NOME_CLI"), QStringLiteral("NOME DO CLIENTE"), {}, 260},
        {QStringLiteral("END_CLI"), QStringLiteral("ENDEREÇO"), {}, 220},
        {QStringLiteral("COMPL_CLI"), QStringLiteral("COMPLEMENTO"), {}, 120},
        {QStringLiteral("BAIRRO_CLI"), QStringLiteral("BAIRRO"), {}, 140},
        {QStringLiteral("CIDADE_CLI"), QStringLiteral("CIDADE"), {}, 140},
        {QStringLiteral("ESTADO_CLI"), QStringLiteral("UF"), {}, 40},
    });
    LBL_TOTAL_INATIVO = new QLabel(QStringLiteral("0"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(BTN_CONSULTAR);
    top->addWidget(BTN_IMPRIMIR);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total de Inativos:"), this));
    bottom->addWidget(LBL_TOTAL_INATIVO);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid_inativos, 1);
    layout->addLayout(bottom);

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Excluir Cliente Inativo"), this, [this] { ExcluirClienteInativoClick(); });
    menu_->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarClick(); });
    DBGrid_inativos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu position arrives in the coordinates of the grid's viewport, below the column
    // headings, so it is mapped from the viewport and not from the grid.
    connect(DBGrid_inativos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(DBGrid_inativos->viewport()->mapToGlobal(at)); });
    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
}

// Defined here and not in the header, where db::ClientDataSet is only declared: the unique_ptr
// needs the complete type to delete it.
TPanel_inativos::~TPanel_inativos() = default;

// Leaves the panel without rows until the next query. Because printing tests isActive(), a print
// after a reset runs the query again.
void TPanel_inativos::reset()
{
    CDS_INATIVOS->close();
    LBL_TOTAL_INATIVO->setText(QStringLiteral("0"));
}

void TPanel_inativos::BTN_CONSULTARClick()
{
    try {
        customers::openWith(*CDS_INATIVOS, customers::inactiveCustomers());
        LBL_TOTAL_INATIVO->setText(QString::number(CDS_INATIVOS->recordCount()));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TPanel_inativos::ExcluirClienteInativoClick()
{
    db::ClientDataSet& rows = *CDS_INATIVOS;
    if (!rows.isActive() || rows.isEmpty())
        return;
    // The same refusals as the register's delete.
    if (shell::session().nivel_oper >= 3) {
        // Levels 3 and above are turned away, so a level 2 operator may delete and a level 3
        // operator may only look, print and export.
        ui::message(customers::levelRefusal(), shell::identity::caption);
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja realmente excluir esse cliente?"), shell::identity::caption))
        return;
    try {
        // Counted at the moment of the delete, after the operator has confirmed, because the
        // listed rows may be older than the instalments. One unpaid instalment is enough to stop;
        // the row then stays in the list.
        const int unpaid =
            customers::unpaidInstalments(DM->CONEX, rows.fieldByName(QStringLiteral("COD_CLI"))->asInteger());
        if (unpaid > 0) {
            ui::showMessage(customers::unpaidRefusal(unpaid));
            return;
        }
        // Removes the row the grid stands on. If this throws, the label below is not rewritten and
        // keeps the former count.
        db::deleteInTransaction(rows);
        LBL_TOTAL_INATIVO->setText(QString::number(rows.recordCount()));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TPanel_inativos::BTN_IMPRIMIRClick()
{
    try {
        // Printing without a previous query runs one first. The second test is needed because
        // BTN_CONSULTARClick() handles its own exceptions: after a failure it returns normally
        // with the error already shown, and there is nothing to print.
        if (!CDS_INATIVOS->isActive())
            BTN_CONSULTARClick();
        if (!CDS_INATIVOS->isActive())
            return;
        auto r = customers::relInativos(*CDS_INATIVOS);
        // The captions are found by name in the built report and must be set before it is moved to
        // the print path. The total is copied from the screen label, so paper and panel show the
        // same figure.
        customers::label(*r, QStringLiteral("QRL_RAZAO_LISTA_INATIVO"))->setCaption(shell::company().razao_emp);
        customers::label(*r, QStringLiteral("QRL_EMPRESA_LISTA_INATIVO"))->setCaption(registers::nomeEmpresa());
        customers::label(*r, QStringLiteral("QRL_TOTAL_INATIVO"))->setCaption(LBL_TOTAL_INATIVO->text());
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Relatório de Clientes Inativos"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TPanel_inativos::ExportarClick()
{
    try {
        registers::exportarExcel(*DBGrid_inativos, *CDS_INATIVOS,
                                 QStringLiteral("Lista de Clientes Inativos - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
