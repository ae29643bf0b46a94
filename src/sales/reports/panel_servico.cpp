/*
 * Builds the services panel and prints the service orders of a period, narrowed by type and by
 * completion when the user picks either. A click first insists on the period, then creates the
 * report, which brings its own dataset, fills captions and parameters, opens the rows and prints.
 * Nothing is kept between clicks except what the widgets show.
 */
#include "sales/reports/panel_servico.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "registers/common/window_doors.h"
#include "sales/reports/report_panel.h"
#include "sales/services/headed_panel.h"
#include "sales/services/report_sql.h"
#include "sales/services/unt_rel_servicos.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sales::reports;

TPanel_servico::TPanel_servico(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_servico"));
    QVBoxLayout* layout = sales::services::headPanel(this, QStringLiteral("RELATÓRIO DE SERVIÇOS"));
    DateEdit7 = new ui::DateEdit(this);
    DateEdit8 = new ui::DateEdit(this);
    CMB_TIPOSERV = new QComboBox(this);
    // The position and the wording both matter: index 0 means no filter, and the text of the other
    // entries goes to the query as the parameter's value. Rewording an entry changes what is
    // searched for.
    CMB_TIPOSERV->addItems({QStringLiteral(" Todos"), QStringLiteral("PRODUTOS/SERVIÇOS"), QStringLiteral("SERVIÇOS")});
    CMB_POSI = new QComboBox(this);
    // Works like the list above: first entry for no filter, the others sent as they are written.
    CMB_POSI->addItems({QStringLiteral(" Todos"), QStringLiteral("NÃO"), QStringLiteral("SIM")});
    Button4 = new QPushButton(QStringLiteral("IMPRIMIR"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Período de:"), this), 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DateEdit7);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(DateEdit8);
    periodo->addStretch();
    grid->addLayout(periodo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo da Ordem:"), this), 1, 0);
    grid->addWidget(CMB_TIPOSERV, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Concluído:"), this), 2, 0);
    grid->addWidget(CMB_POSI, 2, 1);
    layout->addLayout(grid);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button4);
    layout->addLayout(botoes);

    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

// Widgets are deleted by Qt through their parent, so nothing is left to release here.
TPanel_servico::~TPanel_servico() = default;

void TPanel_servico::Button4Click()
{
    // Without a period nothing is queried: the operator is told and the cursor goes to the first
    // date.
    if (!periodoInformado(*DateEdit7, *DateEdit8)) {
        shell::tell(QStringLiteral("Favor, informe o período"));
        DateEdit7->setFocus();
        return;
    }
    const bool porTipo = CMB_TIPOSERV->currentIndex() > 0;
    const bool porConclusao = CMB_POSI->currentIndex() > 0;
    try {
        TRel_servicos rel;
        rel.QRL_EMPRESA->setCaption(registers::nomeEmpresa());
        rel.QRL_TIPOREL->setCaption(CMB_TIPOSERV->currentText());
        rel.QRL_DATA1->setCaption(DateEdit7->text());
        rel.QRL_DATA2->setCaption(DateEdit8->text());
        rel.QRL_RAZAOSERV->setCaption(shell::company().razao_emp);
        // The dataset belongs to rel, so rel has to stay alive until the printing call returns.
        db::ClientDataSet& servicos = *rel.CDS_SERVICOS;
        servicos.setCommandText(sales::services::report_sql::services(porTipo, porConclusao));
        servicos.setParam(QStringLiteral("DATA_ABR1"), DateEdit7->date());
        servicos.setParam(QStringLiteral("DATA_ABR2"), DateEdit8->date());
        if (porTipo)
            servicos.setParam(QStringLiteral("N_TIPO"), CMB_TIPOSERV->currentText());
        if (porConclusao)
            servicos.setParam(QStringLiteral("N_CONCLU"), CMB_POSI->currentText());
        servicos.open();
        // Moving the report out comes last, after the captions are set and the rows are open.
        registers::imprimirRelatorio(std::move(rel.QRP_RELSERV), QStringLiteral("Relatório de Serviços"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
