/*
 * Lets the user pick one of four price tables and prints it. The radio button ids double as
 * indexes into the list of reports in Button5Click, so captions and reports must keep the same
 * order. On printing, a report container is created and its data opened, the chosen report gets
 * the company's names and printer, and that report is moved out to be printed.
 */
#include "finance/report_panels/painel_tabelaprecos.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/report_panels/rel_precos.h"
#include "finance/unt_carne.h"
#include "platform/report/elements.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/print_door.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace finance {

PainelTabelaPrecos::PainelTabelaPrecos(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_tabelaprecos"));
    setFrameShape(QFrame::Panel);
    auto* titulo = finance::boldLabel(QStringLiteral("IMPRESSÃO DE TABELA DE PREÇOS"), this);
    RadioGroup1 = new QGroupBox(QStringLiteral("Escolha a Tabela de Preço"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    tabelas = new QButtonGroup(this);
    auto* opcoes = new QVBoxLayout(RadioGroup1);
    // Ids are given in caption order from 0, and Button5Click uses them as array indexes. A
    // caption inserted here needs its report at the same position there.
    int id = 0;
    for (const QString& caption : {QStringLiteral("Varejo"), QStringLiteral("Atacado"),
                                   QStringLiteral("Promoção Varejo"), QStringLiteral("Promoção Atacado")}) {
        auto* radio = new QRadioButton(caption, RadioGroup1);
        tabelas->addButton(radio, id++);
        opcoes->addWidget(radio);
    }
    // Button groups are exclusive by default, so from here on one table stays checked.
    tabelas->button(0)->setChecked(true);
    Button5 = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    Button5->setObjectName(QStringLiteral("Button5"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(RadioGroup1);
    layout->addWidget(Button5, 0, Qt::AlignRight);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

PainelTabelaPrecos::~PainelTabelaPrecos() = default;

void PainelTabelaPrecos::Button5Click()
{
    try {
        // Kept outside the block with the wait cursor: escolhido points at a member of rel, so rel
        // must live until the report has been moved out.
        std::unique_ptr<TRel_precos> rel;
        std::unique_ptr<report::Report>* escolhido = nullptr;
        {
            ui::WaitCursor wait;
            rel = std::make_unique<TRel_precos>(DM->CONEX);
            rel->openData();
            // Same order as the radio buttons: id 2, "Promoção Varejo", picks QRP_TABELAPRE_PROMO.
            std::unique_ptr<report::Report>* reports[] = {&rel->QRP_TABELAPRE, &rel->QRP_TABELAPRE_ATA,
                                                          &rel->QRP_TABELAPRE_PROMO, &rel->QRP_TABELAPRE_ATA_PROMO};
            // checkedId gives -1 when no button is checked; the maximum turns that into 0, the
            // "Varejo" table, instead of an index before the array.
            escolhido = reports[std::max(0, tabelas->checkedId())];
            report::Report& r = **escolhido;
            // Looked up by name because the report is known only at run time. The result is used
            // at once, so whichever report is chosen must contain both labels.
            r.find<report::Label>(QStringLiteral("QRL_EMPRESA"))->setCaption(shell::company().nome_fant_emp);
            r.find<report::Label>(QStringLiteral("QRL_RAZAO"))->setCaption(shell::company().razao_emp);
            shell::usarImpressoraDeRelatorios(r);
        }
        shell::imprimirRelatorio(std::move(*escolhido), QStringLiteral("Relatório de Tabela de Preços "));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

PainelTabelaPrecos* mostrarTabelaPrecos(TForm_carne& window)
{
    window.setCaption(QStringLiteral("QUIRANOVA - TABELA DE PREÇOS"));
    auto* panel = new PainelTabelaPrecos;
    window.mostrarPainel(panel, 475);
    panel->tabelas->button(0)->setFocus();
    return panel;
}

} // namespace finance
