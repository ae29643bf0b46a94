/*
 * Builds the purchases panel and prints its report for the period and supplier on screen. The
 * supplier list is filled by carregar, apart from construction, so it has to run before there is a
 * supplier to choose. Each click reruns the query on the panel's one dataset, and the report reads
 * its rows from there.
 */
#include "sales/reports/panel_compras.h"

#include "platform/db/client_dataset.h"
#include "platform/report/client_dataset_source.h"
#include "platform/ui/date_edit.h"
#include "registers/common/window_doors.h"
#include "sales/reports/report_panel.h"
#include "sales/reports/sales_report_sql.h"
#include "sales/reports/unt_rel_compras.h"
#include "sales/services/headed_panel.h"
#include "shell/company_data.h"
#include "shell/error_door.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sales::reports;

TPanel_compras::TPanel_compras(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PANEL_COMPRAS"));
    QVBoxLayout* layout = sales::services::headPanel(this, QStringLiteral("RELATÓRIO DE COMPRAS"));
    DateEdit5 = new ui::DateEdit(this);
    DateEdit6 = new ui::DateEdit(this);
    cmb_fornecedor = new QComboBox(this);
    // The list is still empty at this point, so the box reserves room for about 30 characters
    // instead of sizing itself by its contents.
    cmb_fornecedor->setMinimumContentsLength(30);
    Button3 = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    CDS_COMPRAS = novaConsulta();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Período de:"), this), 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DateEdit5);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(DateEdit6);
    periodo->addStretch();
    grid->addLayout(periodo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 1, 0);
    grid->addWidget(cmb_fornecedor, 1, 1);
    layout->addLayout(grid);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button3);
    layout->addLayout(botoes);

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// The dataset's full type is known here but not in the header, and unique_ptr needs it to delete
// the object.
TPanel_compras::~TPanel_compras() = default;

void TPanel_compras::carregar()
{
    preencherComTodos(*cmb_fornecedor, QStringLiteral("SELECT AUTCOD_FOR, NOME_FOR FROM FORNECEDOR ORDER BY NOME_FOR"));
}

void TPanel_compras::Button3Click()
{
    // An invalid value means that no single supplier was chosen. The same value picks the
    // statement and decides whether CODIGOFOR is set, so the two cannot disagree.
    const QVariant fornecedor = codigoEscolhido(*cmb_fornecedor);
    try {
        // The previous click leaves the dataset open; it is closed before it gets a new statement.
        CDS_COMPRAS->close();
        CDS_COMPRAS->setCommandText(sql::compras(fornecedor.isValid()));
        CDS_COMPRAS->setParam(QStringLiteral("DATA1"), DateEdit5->date());
        CDS_COMPRAS->setParam(QStringLiteral("DATA2"), DateEdit6->date());
        if (fornecedor.isValid())
            CDS_COMPRAS->setParam(QStringLiteral("CODIGOFOR"), fornecedor);
        CDS_COMPRAS->open();

        TRel_compras rel(std::make_shared<report::ClientDataSetSource>(*CDS_COMPRAS));
        // The captions repeat what the panel shows, and are set while rel still holds the report;
        // the last step moves it away.
        rel.QRL_FORNECEDOR->setCaption(nomeEscolhido(*cmb_fornecedor));
        rel.QRL_EMPRESA->setCaption(registers::nomeEmpresa());
        rel.QRL_DATA1->setCaption(DateEdit5->text());
        rel.QRL_DATA2->setCaption(DateEdit6->text());
        rel.QRL_RAZAOEMPRESA->setCaption(shell::company().razao_emp);
        registers::imprimirRelatorio(std::move(rel.QRP_COMPRAS), QStringLiteral("Relatório de Compras"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
