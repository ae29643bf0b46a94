// The payables window's "Movimento geral": every supplier's instalments of a
// period by filter and category, their totals and bars, the summaries by
// means of payment, and the printed list.

#include "finance/unt_pagar.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/payable_sql.h"
#include "finance/unt_rel_rec_pag.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/elements.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/program_message.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The width of a bar that holds everything of the list.
constexpr int kBarWidth = 220;

} // namespace

// This must run after DBGrid1 has its columns, because the general grid copies them, and after
// CDS_GERAL exists, because its data source takes the raw pointer. The widgets are kept in members
// that the click handlers below read back; no query runs while the tab is built.
QWidget* TForm_pagar::buildGeneralTab()
{
    auto* tab = new QWidget(this);
    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO"), tab);
    // The helper makes the two date fields, the month box, the year field and its two step
    // buttons. The dates are what the queries bind; month and year only serve to fill them,
    // through CMB_MESChange.
    const finance::PeriodFields campos = finance::periodFields(periodo, QStringLiteral("ou o mês:"));
    DateEdit3 = campos.de;
    DateEdit4 = campos.ate;
    CMB_MES = campos.mes;
    ED_ANO = campos.ano;
    BTN_ANO_MAIS = campos.mais;
    BTN_ANO_MENOS = campos.menos;

    auto* filtros = new QGroupBox(QStringLiteral("FILTRO"), tab);
    RadioButton4 = new QRadioButton(QStringLiteral("Toda Movimentação"), filtros);
    RadioButton5 = new QRadioButton(QStringLiteral("Todas Já Pagas"), filtros);
    RadioButton6 = new QRadioButton(QStringLiteral("Todas a Pagar"), filtros);
    // Checking the button in code does not emit clicked, so FiltroGeralClick cannot run here,
    // before buildBars has created the bars it resets.
    RadioButton4->setChecked(true);
    CMB_CATEGORIA = new QComboBox(filtros);
    CMB_CATEGORIA->setMinimumWidth(160);
    auto* filtrosLayout = new QHBoxLayout(filtros);
    for (QRadioButton* r : {RadioButton4, RadioButton5, RadioButton6}) {
        filtrosLayout->addWidget(r);
        // A click on a filter only adjusts the bars. The list and the totals keep their contents
        // until the query button runs BTN_CONSULTARClick.
        connect(r, &QRadioButton::clicked, this, [this] { FiltroGeralClick(); });
    }
    filtrosLayout->addWidget(new QLabel(QStringLiteral("CATEGORIA:"), filtros));
    filtrosLayout->addWidget(CMB_CATEGORIA);

    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), tab);
    BTN_IMPRIMIRGERAL = new QPushButton(QStringLiteral("IMPRIMIR"), tab);
    // In a dialog, push buttons are auto-default, and Enter in a field could then press one of
    // them.
    for (QPushButton* b : {BTN_CONSULTAR, BTN_IMPRIMIRGERAL})
        b->setAutoDefault(false);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BTN_CONSULTAR);
    botoes->addWidget(BTN_IMPRIMIRGERAL);
    auto* top = new QHBoxLayout;
    top->addWidget(periodo);
    top->addWidget(filtros, 1);
    top->addLayout(botoes);

    DS_GERAL = new ui::DataSource(CDS_GERAL.get(), this);
    DS_GERAL->setAutoEdit(false);
    DBGrid2 = new ui::DBGrid(tab);
    DBGrid2->setDataSource(DS_GERAL);
    DBGrid2->setRowSelect(true);
    DBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Two supplier columns go in front, as this list mixes suppliers, and then every column of
    // DBGrid1 follows. A column added to DBGrid1 therefore appears here too, and the general
    // statement has to deliver its field.
    std::vector<ui::GridColumn> columns = {
        {.field = QStringLiteral("COD_FOR_PAG"),
         .title = QStringLiteral("CÓDIGO"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 60},
        {.field = QStringLiteral("NOME_FOR"), .title = QStringLiteral("FORNECEDOR"), .width = 190},
    };
    for (const ui::GridColumn& c : DBGrid1->columns())
        columns.push_back(c);
    DBGrid2->setColumns(columns);
    styleList(*DBGrid2, true);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { ChamarBaixaClick(true); });

    // The three totals start blank and get their first text from showGeneralSums, after a query
    // that succeeded.
    LBL_APAGAR = finance::boldLabel(QString(), tab);
    LBL_PAGOGERAL = finance::boldLabel(QString(), tab);
    LBL_PAGOSPERIODO = finance::boldLabel(QString(), tab);
    QGridLayout* totais = finance::totalsGrid({{"TOTAL A PAGAR:", LBL_APAGAR},
                                               {"TOTAL PAGO GERAL..:", LBL_PAGOGERAL},
                                               {"Pagos do Período.......:", LBL_PAGOSPERIODO}},
                                              tab);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totais);
    bottom->addSpacing(30);
    bottom->addWidget(buildBars(), 1);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(bottom);

    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_IMPRIMIRGERAL, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRGERALClick(); });
    connect(BTN_ANO_MAIS, &QToolButton::clicked, this, [this] { UpDownClick(true); });
    connect(BTN_ANO_MENOS, &QToolButton::clicked, this, [this] { UpDownClick(false); });
    connect(CMB_MES, &QComboBox::activated, this, [this] { CMB_MESChange(); });
    return tab;
}

// The helper receives the addresses of the frame and label members so that it can fill them, so
// nothing may draw a bar before this has run. The width given here must stay the one
// showGeneralSums passes to generalBars, or the bars would no longer fit their panel.
QWidget* TForm_pagar::buildBars()
{
    Panel_grafico = finance::barsPanel({{"PG", Qt::blue, &Shape_PG, &LBL_PG},
                                        {"AT", Qt::red, &Shape_AT, &LBL_AT},
                                        {"DP", Qt::darkGreen, &Shape_DP, &LBL_DP},
                                        {"AP", QColor(255, 128, 0), &Shape_AP, &LBL_AP}},
                                       QStringLiteral("PG: Pago   AT: Atrasado   DP: Dentro do Prazo   AP: A Pagar"),
                                       kBarWidth, this);
    return Panel_grafico;
}

// The panel belongs to no layout: it floats at a fixed place over the window and stays hidden
// until ResumoPorMeio has filled it. Its grid reads DM->CDS_PESQG, a dataset of the data module
// and not of this window, so whatever else reopens that dataset also changes what this grid shows.
void TForm_pagar::buildSummaryPanel()
{
    Panel_resumo = new QFrame(this);
    Panel_resumo->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default, and the controls under the
    // floating panel would show through.
    Panel_resumo->setAutoFillBackground(true);
    LBL_TITULO_RESUMO = finance::boldLabel(QString(), Panel_resumo);
    Image_fechar_resumo = new QToolButton(Panel_resumo);
    Image_fechar_resumo->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Image_fechar_resumo->setToolTip(QStringLiteral("Fechar"));
    DBGrid3 = new ui::DBGrid(Panel_resumo);
    DBGrid3->setDataSource(new ui::DataSource(DM->CDS_PESQG.get(), Panel_resumo));
    DBGrid3->setRowSelect(true);
    // Both summary statements, paid and open, feed these same columns, so each has to return
    // ESPECIE_PAG and TOTAL under exactly these names.
    DBGrid3->setColumns(
        {{.field = QStringLiteral("ESPECIE_PAG"), .title = QStringLiteral("MEIO DE PAGAMENTO"), .width = 220},
         {.field = QStringLiteral("TOTAL"),
          .title = QStringLiteral("TOTAL"),
          .displayFormat = QStringLiteral("#,##0.00"),
          .width = 120}});
    auto* heading = new QHBoxLayout;
    heading->addWidget(LBL_TITULO_RESUMO, 1);
    heading->addWidget(Image_fechar_resumo);
    auto* layout = new QVBoxLayout(Panel_resumo);
    layout->addLayout(heading);
    layout->addWidget(DBGrid3);
    Panel_resumo->setFixedSize(520, 260);
    Panel_resumo->move(233, 176);
    Panel_resumo->hide();
    // Closing only hides the panel. The dataset stays open, and the next summary closes and
    // reopens it.
    connect(Image_fechar_resumo, &QToolButton::clicked, Panel_resumo, &QWidget::hide);

    auto* menu = new QMenu(DBGrid3);
    QAction* exportar = menu->addAction(QStringLiteral("Exportar para o Excel"));
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the requested point is relative to the viewport, not to the grid's
    // frame, hence the mapping through viewport().
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(DBGrid3->viewport()->mapToGlobal(at)); });
    // The export takes its title from the label, which ResumoPorMeio sets together with the rows.
    // With the dataset closed the action does nothing.
    connect(exportar, &QAction::triggered, this, [this] {
        if (DM->CDS_PESQG->isActive())
            shell::exportarExcel(*DBGrid3, *DM->CDS_PESQG, LBL_TITULO_RESUMO->text(), nullptr, this);
    });
}

// The third radio button is not tested: whatever is neither of the first two counts as the full
// movement, which is also the state the window starts in.
finance::FiltroGeral TForm_pagar::filtroGeral() const
{
    if (RadioButton5->isChecked())
        return finance::FiltroGeral::JaPagas;
    if (RadioButton6->isChecked())
        return finance::FiltroGeral::APagar;
    return finance::FiltroGeral::TodaMovimentacao;
}

// The combo counts from 0 and the shared function from 1, hence the added 1. CMB_MESChange uses
// the result as the number of days in the month.
int TForm_pagar::MesPequisa() const
{
    return finance::MesPequisa(CMB_MES->currentIndex() + 1, ED_ANO->text().toInt());
}

// Turns month and year into the two dates of the period. With the second month chosen and 2024
// typed, the start is 1 February; MesPequisa gives 29, and adding 28 days ends the period on 29
// February. It does not query.
void TForm_pagar::CMB_MESChange()
{
    // The index is -1 while no month is chosen. UpDownClick also comes through here, and in that
    // case only the year changes and the dates stay.
    if (CMB_MES->currentIndex() < 0)
        return;
    if (ED_ANO->text().trimmed().isEmpty())
        ED_ANO->setText(QString::number(hoje.year()));
    const QDate first(ED_ANO->text().toInt(), CMB_MES->currentIndex() + 1, 1);
    DateEdit3->setDate(first);
    DateEdit4->setDate(first.addDays(MesPequisa() - 1));
}

// On an empty year the first click, up or down, just fills in the current year; later clicks step
// by one, so 2024 becomes 2025 or 2023. The dates then follow through CMB_MESChange, if a month is
// chosen.
void TForm_pagar::UpDownClick(bool up)
{
    if (ED_ANO->text().trimmed().isEmpty())
        ED_ANO->setText(QString::number(hoje.year()));
    else
        ED_ANO->setText(QString::number(ED_ANO->text().toInt() + (up ? 1 : -1)));
    CMB_MESChange();
}

// Empties only the drawing. The figures in somasGerais_ survive, which is what lets MostrarGrafico
// draw the bars again without a query.
void TForm_pagar::zerarDadosGraf()
{
    const finance::Bar empty = finance::emptyBar();
    for (auto [frame, label] : {std::pair{Shape_PG, LBL_PG}, std::pair{Shape_AT, LBL_AT}, std::pair{Shape_DP, LBL_DP},
                                std::pair{Shape_AP, LBL_AP}})
        finance::showBar(frame, label, empty);
}

// The bars are drawn only for the full movement, so the other filters empty them and hide the
// panel. grafico_pedido remembers that the user asked for the chart, so returning to the full
// movement brings the panel back without a new request.
void TForm_pagar::FiltroGeralClick()
{
    if (filtroGeral() != finance::FiltroGeral::TodaMovimentacao) {
        zerarDadosGraf();
        if (grafico_pedido)
            Panel_grafico->hide();
    } else if (grafico_pedido) {
        Panel_grafico->show();
    }
}

void TForm_pagar::MostrarGrafico()
{
    if (filtroGeral() != finance::FiltroGeral::TodaMovimentacao)
        return;
    // Set once here and not cleared in these methods, so from now on FiltroGeralClick may hide and
    // show the panel by itself.
    grafico_pedido = true;
    // Redraws from the stored sums, since a filter click may have emptied the bars in the
    // meantime.
    showGeneralSums(somasGerais_);
    Panel_grafico->show();
}

// Puts one set of sums on the screen: the three labels under every filter, the bars only for the
// full movement. It serves both a fresh query and MostrarGrafico.
void TForm_pagar::showGeneralSums(const finance::GeneralSums& sums)
{
    // Kept for MostrarGrafico and for the printed breakdown. MostrarGrafico passes this very
    // member, so the assignment can be onto itself and the parameter must not be assumed to be a
    // separate object.
    somasGerais_ = sums;
    const QString mask = QStringLiteral("R$ #,##0.00");
    LBL_APAGAR->setText(sums.aPagar.format(mask));
    LBL_PAGOGERAL->setText(sums.pagoGeral.format(mask));
    LBL_PAGOSPERIODO->setText(sums.pagosPeriodo.format(mask));
    if (filtroGeral() != finance::FiltroGeral::TodaMovimentacao) {
        zerarDadosGraf();
        return;
    }
    const finance::Bars bars = finance::generalBars(sums, kBarWidth);
    finance::showBar(Shape_PG, LBL_PG, bars.pg);
    finance::showBar(Shape_AT, LBL_AT, bars.at);
    finance::showBar(Shape_DP, LBL_DP, bars.dp);
    finance::showBar(Shape_AP, LBL_AP, bars.ap);
}

// Runs three statements for the same period and category: the list, its sums, and what was paid in
// the period. The labels and bars change only once all three have opened, because showGeneralSums
// comes last; an exception before that is shown and leaves them as they were.
void TForm_pagar::BTN_CONSULTARClick()
{
    const QDate de = DateEdit3->date();
    const QDate ate = DateEdit4->date();
    if (!de.isValid() || !ate.isValid()) {
        shell::tell(QStringLiteral("Informe a data inicial e a data final do período!"));
        DateEdit3->lineEdit()->setFocus();
        return;
    }
    // The first entry of the combo stands for no restriction, so only an index above 0 narrows the
    // queries. The flag goes both to the statement builders and to bind, and the two must agree:
    // CATEGORIA is bound only when the statement was built for it.
    const bool umaCategoria = CMB_CATEGORIA->currentIndex() > 0;
    const QString categoria = CMB_CATEGORIA->currentText();
    // Generic, because it binds a ClientDataSet as well as SqlQuery objects. Sharing it guarantees
    // that list and totals cover the same period and category.
    const auto bind = [&](auto& target) {
        target.setParam(QStringLiteral("DATA1"), de);
        target.setParam(QStringLiteral("DATA2"), ate);
        if (umaCategoria)
            target.setParam(QStringLiteral("CATEGORIA"), categoria);
    };
    try {
        ui::WaitCursor wait;
        db::ClientDataSet& cds = *CDS_GERAL;
        cds.close();
        cds.setCommandText(finance::generalListStatement(filtroGeral(), umaCategoria));
        bind(cds);
        cds.open();
        db::SqlQuery somas(DM->CONEX, finance::generalSumsStatement(filtroGeral(), umaCategoria));
        bind(somas);
        // Only the sums need today's date, so this parameter stays out of the shared bind.
        somas.setDate(QStringLiteral("HOJE"), hoje);
        somas.open();
        // This statement is not given the radio filter, so the total paid in the period does not
        // depend on which filter is chosen.
        db::SqlQuery pagos(DM->CONEX, finance::paidInPeriodStatement(umaCategoria));
        bind(pagos);
        pagos.open();
        showGeneralSums(finance::readGeneralSums(somas, pagos));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Uses the period fields only; the radio filter and the category play no part. If the query fails
// the method returns before touching title or visibility.
void TForm_pagar::ResumoPorMeio(bool paid)
{
    const QDate de = DateEdit3->date();
    const QDate ate = DateEdit4->date();
    if (!de.isValid() || !ate.isValid()) {
        shell::tell(QStringLiteral("Informe a data inicial e a data final do período!"));
        return;
    }
    try {
        db::ClientDataSet& cds = *DM->CDS_PESQG;
        cds.close();
        cds.setCommandText(paid ? finance::paidByMeansStatement() : finance::openByMeansStatement());
        cds.setParam(QStringLiteral("DATA1"), de);
        cds.setParam(QStringLiteral("DATA2"), ate);
        cds.open();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    LBL_TITULO_RESUMO->setText(paid ? QStringLiteral("RESUMO DE CONTAS JÁ PAGAS POR MEIO DE PAGTO")
                                    : QStringLiteral("RESUMO DE CONTAS A PAGAR POR MEIO DE PAGTO"));
    // The panel is a sibling of the window's other controls, so it has to be lifted above them to
    // be seen.
    Panel_resumo->raise();
    Panel_resumo->show();
}

void TForm_pagar::BTN_IMPRIMIRGERALClick()
{
    db::ClientDataSet& cds = *CDS_GERAL;
    // A list that is already open is printed as it stands, without a new query. The second check
    // ends the print when the query was refused for a missing date or failed; BTN_CONSULTARClick
    // has already told the user by then.
    if (!cds.isActive())
        BTN_CONSULTARClick();
    if (!cds.isActive())
        return;
    const QString filtroTexto = RadioButton5->isChecked() ? RadioButton5->text()
        : RadioButton6->isChecked()                       ? RadioButton6->text()
                                                          : RadioButton4->text();
    try {
        TRel_receberpagarfree rel(cds);
        report::Report& r = *rel.QRP_PAGGERAL;
        r.label(QStringLiteral("QRL_EMPRESA"))->setCaption(registers::nomeEmpresa());
        r.label(QStringLiteral("QRL_MESANO_PAG"))
            ->setCaption(base::shortDate(DateEdit3->date()) + QStringLiteral(" a ")
                         + base::shortDate(DateEdit4->date()));
        r.label(QStringLiteral("QRL_TIPOGERAL_PAG"))
            ->setCaption(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR: ") + filtroTexto.toUpper()
                         + QStringLiteral("   CATEGORIA: ") + CMB_CATEGORIA->currentText());
        // The totals are copied as text from the screen labels, so paper and window show the same
        // formatting.
        r.label(QStringLiteral("QRL_APAGAR"))->setCaption(LBL_APAGAR->text());
        r.label(QStringLiteral("QRL_PAGO"))->setCaption(LBL_PAGOGERAL->text());
        r.label(QStringLiteral("QRL_PAGOSPERIODO"))->setCaption(LBL_PAGOSPERIODO->text());
        r.label(QStringLiteral("QRL_RAZAO"))->setCaption(shell::company().razao_emp);
        // The bars are computed again from the stored sums, with a full width of 1 in place of
        // kBarWidth, and so do not depend on whether the chart is drawn.
        preencherDetalhamento(r, kDetalhamentoPagar, finance::generalBars(somasGerais_, 1));
        // Ownership of the report passes on here, so r must not be used after this line.
        registers::imprimirRelatorio(std::move(rel.QRP_PAGGERAL), QStringLiteral("CONTAS A PAGAR - MOVIMENTO GERAL"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
