/*
 * Offers one panel in two variants, receivables and payables, that prints the accounts of a chosen
 * month. The side given to the constructor is fixed for the panel's life: it picks the widget
 * names and captions, and later the query, the report class and the total. IMPRIMIRClick checks
 * the inputs, turns month and year into a period, opens the rows, builds the report over them and
 * passes it to the print routine. The small tables and helpers at the top hold what differs
 * between the sides, so the panel code itself is shared.
 */
#include "finance/report_panels/painel_contas_mes.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/report_panels/rel_contas_mes.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/step_arrows.h"
#include "platform/ui/wait_cursor.h"
#include "registers/products/unt_classe.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/print_door.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace finance {

namespace {

// Calendar order matters: IMPRIMIRClick takes the list index plus one as the month number, and the
// text itself is printed in the heading.
const QStringList kMesesDoAno = {
    QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
    QStringLiteral("MAIO"),     QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
    QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),   QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO"),
};

// The texts that differ between the two sides. The constants below fill the fields by position, so
// a new field needs its value at the same place in both.
struct NomesDoPainel {
    const char* painel;
    const char* titulo;
    const char* tipo;
    const char* mes;
    const char* ano;
    const char* setas;
    const char* botao;
    const char* abertas;
    const char* quitadas;
};

const NomesDoPainel kPainelReceber{"PANEL_RECEBER",   "RELATÓRIO DE CONTAS A RECEBER",
                                   "CMB_TIPORECEBER", "CMB_MESRECEBER",
                                   "Ed_ano",          "UpDown3",
                                   "Button6",         "A RECEBER",
                                   "JÁ RECEBIDAS"};
const NomesDoPainel kPainelPagar{"PANEL_PAGAR",   "RELATÓRIO DE CONTAS A PAGAR",
                                 "CMB_TIPOPAGAR", "CMB_MESPAGAR",
                                 "Ed_anopag",     "UpDown1",
                                 "Button7",       "A PAGAR",
                                 "JÁ PAGAS"};

// The summary of each list: caption and expression.
struct TotalDoMes {
    const char* caption;
    const char* expressao;
};
// Picks the summary line for a side and situation. Open accounts add up the VLR_ columns and
// settled ones the TOTAL_ columns: Pagar with Quitadas gives "Total Já Pago......" over
// SUM(TOTAL_PAG).
TotalDoMes totalDe(PainelContasDoMes::Lado lado, relatorios::Situacao situacao)
{
    const bool abertas = situacao == relatorios::Situacao::Abertas;
    if (lado == PainelContasDoMes::Lado::Receber)
        return abertas ? TotalDoMes{"Total a Receber......", "SUM(VLR_REC)"}
                       : TotalDoMes{"Total Já Recebido......", "SUM(TOTAL_REC)"};
    return abertas ? TotalDoMes{"Total a Pagar......", "SUM(VLR_PAG)"}
                   : TotalDoMes{"Total Já Pago......", "SUM(TOTAL_PAG)"};
}

// Fills the headings common to both reports. It is a template because it needs no more than
// matching member names and definirTotal, so one body serves TRel_recgeral_mes and
// TRel_paggeral_mes.
template <class Relatorio>
void preencherContasDoMes(Relatorio& rel, const QString& tipo, const QString& mesAno, const TotalDoMes& total)
{
    rel.QRL_EMPRESA->setCaption(shell::company().nome_fant_emp);
    // tipo is the text chosen in the panel, so "A PAGAR" prints as "RELATÓRIO DE CONTAS A PAGAR".
    rel.QRL_TIPOGERAL->setCaption(QStringLiteral("RELATÓRIO DE CONTAS ") + tipo);
    rel.QRL_MESANO->setCaption(mesAno);
    rel.QRL_RAZAO->setCaption(shell::company().razao_emp);
    // The caption can hold accented letters, as in "Já", and is read as UTF-8; the expressions are
    // plain ASCII.
    rel.definirTotal(QString::fromUtf8(total.caption), QString::fromLatin1(total.expressao));
}

} // namespace

// Builds the same widgets for both sides and takes their names from the matching table. lado_ is
// kept because IMPRIMIRClick needs the side again.
PainelContasDoMes::PainelContasDoMes(Lado lado, QWidget* parent) : QFrame(parent), lado_(lado)
{
    const auto& nomes = lado == Lado::Receber ? kPainelReceber : kPainelPagar;
    setObjectName(QString::fromLatin1(nomes.painel));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    setMinimumWidth(420); // the window's caption whole

    auto* titulo = finance::boldLabel(QString::fromUtf8(nomes.titulo), this);
    CMB_TIPO = new QComboBox(this);
    CMB_TIPO->setObjectName(QString::fromLatin1(nomes.tipo));
    // The open accounts must come first: IMPRIMIRClick reads index 0 as Abertas and any other as
    // Quitadas. Qt selects the first item added to an empty list, so the panel starts on the open
    // ones.
    CMB_TIPO->addItems({QString::fromUtf8(nomes.abertas), QString::fromUtf8(nomes.quitadas)});
    CMB_MES = new QComboBox(this);
    CMB_MES->setObjectName(QString::fromLatin1(nomes.mes));
    CMB_MES->addItems(kMesesDoAno);
    // Undoes Qt's automatic choice of the first item; otherwise JANEIRO could be printed without
    // the user having chosen a month.
    CMB_MES->setCurrentIndex(-1);
    Ed_ano = new QLineEdit(this);
    Ed_ano->setObjectName(QString::fromLatin1(nomes.ano));
    Ed_ano->setMaxLength(4);
    Ed_ano->setMaximumWidth(70);
    ui::installNumericKeyFilter(Ed_ano);
    UpDown = new ui::StepArrows(this, [this](bool up) { UpDownClick(up); });
    UpDown->setObjectName(QString::fromLatin1(nomes.setas));
    UpDown->setFixedWidth(22);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    BTN_IMPRIMIR->setObjectName(QString::fromLatin1(nomes.botao));

    auto* grid = new QGridLayout(this);
    grid->addWidget(titulo, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 1, 0);
    grid->addWidget(CMB_TIPO, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Mês:"), this), 2, 0);
    grid->addWidget(CMB_MES, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ano:"), this), 2, 2);
    // With no spacing the arrows sit against the year field, and the two share one grid cell.
    auto* ano = new QHBoxLayout;
    ano->setSpacing(0);
    ano->addWidget(Ed_ano);
    ano->addWidget(UpDown);
    grid->addLayout(ano, 2, 3);
    grid->addWidget(BTN_IMPRIMIR, 3, 3);

    // activated is sent when the user picks an entry, not when code changes the index, so setting
    // up the list doesn't touch the year.
    connect(CMB_MES, &QComboBox::activated, this, [this] { preencherAnoAtual(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { IMPRIMIRClick(); });
}

PainelContasDoMes::~PainelContasDoMes() = default;

// Writes only to a blank field, so a year already typed survives the choice of a month.
void PainelContasDoMes::preencherAnoAtual()
{
    if (Ed_ano->text().trimmed().isEmpty())
        Ed_ano->setText(QString::number(QDate::currentDate().year()));
}

// Steps from the number in the field: 2024 becomes 2025 or 2023. On a blank field the first click
// just brings in the current year, without a step.
void PainelContasDoMes::UpDownClick(bool up)
{
    bool ok = false;
    const int ano = Ed_ano->text().trimmed().toInt(&ok);
    if (!ok) {
        preencherAnoAtual();
        return;
    }
    Ed_ano->setText(QString::number(up ? ano + 1 : ano - 1));
}

// Checks month, kind and year in that order; the first one that fails gets a message and the
// focus, and nothing is queried. The database is reached only with all three valid.
void PainelContasDoMes::IMPRIMIRClick()
{
    if (CMB_MES->currentIndex() < 0) {
        ui::showError(QStringLiteral("Informe o Mês!"));
        CMB_MES->setFocus();
        return;
    }
    if (CMB_TIPO->currentIndex() < 0) {
        ui::showError(QStringLiteral("Informe o TIPO!"));
        CMB_TIPO->setFocus();
        return;
    }
    bool ok = false;
    const int ano = Ed_ano->text().trimmed().toInt(&ok);
    // Blank text fails the conversion and leaves ok false; the range check also turns away 0.
    if (!ok || ano < 1 || ano > 9999) {
        ui::showError(QStringLiteral("Informe o Ano!"));
        Ed_ano->setFocus();
        return;
    }
    const auto situacao =
        CMB_TIPO->currentIndex() == 0 ? relatorios::Situacao::Abertas : relatorios::Situacao::Quitadas;
    // The list index starts at 0 and months at 1: MARÇO has index 2 and is passed as 3. With the
    // year 2024 the heading below reads "MARÇO/2024".
    const relatorios::Periodo periodo = relatorios::periodoDoMes(ano, CMB_MES->currentIndex() + 1);
    const QString mesAno = CMB_MES->currentText() + u'/' + QString::number(ano);
    const TotalDoMes total = totalDe(lado_, situacao);
    try {
        // The report is built over these rows. They are declared before it and therefore destroyed
        // after it, and they stay open until printing returns.
        db::ClientDataSet rows;
        rows.setConnection(&DM->CONEX);
        rows.setReadOnly(true);
        rows.setPacketRecords(-1);
        std::unique_ptr<report::Report> report;
        QString subtitulo;
        {
            ui::WaitCursor wait;
            // Both branches keep one order: open the rows, build the report on them, fill the
            // headings, then move the report out, because rel ends with its branch.
            if (lado_ == Lado::Receber) {
                db::openWith(rows, relatorios::contasAReceberDoMes(situacao, periodo));
                TRel_recgeral_mes rel(rows);
                preencherContasDoMes(rel, CMB_TIPO->currentText(), mesAno, total);
                report = std::move(rel.QRP_RECGERAL);
                subtitulo = QStringLiteral("Relatório de Contas a Receber");
            } else {
                db::openWith(rows, relatorios::contasAPagarDoMes(situacao, periodo));
                TRel_paggeral_mes rel(rows);
                preencherContasDoMes(rel, CMB_TIPO->currentText(), mesAno, total);
                report = std::move(rel.QRP_PAGGERAL);
                subtitulo = QStringLiteral("Relatório de Contas a Pagar");
            }
        }
        // The report keeps its own printer.
        shell::imprimirRelatorio(std::move(report), subtitulo);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Shows a new panel with the current year already filled in and the focus on the month, the one
// input that still has no value.
PainelContasDoMes* mostrarContasDoMes(TForm_classe& window, PainelContasDoMes::Lado lado)
{
    window.setCaption(QStringLiteral("QUIRANOVA - SISTEMA COMERCIAL"));
    auto* panel = new PainelContasDoMes(lado);
    window.mostrarPainel(panel);
    panel->Ed_ano->setText(QString::number(QDate::currentDate().year()));
    panel->CMB_MES->setFocus();
    return panel;
}

} // namespace finance
