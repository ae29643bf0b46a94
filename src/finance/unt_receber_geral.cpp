// The register's "Movimento geral": every customer's instalments by period,
// status and activity, their totals and status bars, and the row actions of
// its pop-up menu.

#include "finance/unt_receber.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/recibo_da_parcela.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

#include <QAction>
#include <QCheckBox>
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
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The width of a bar that holds everything of the general list.
constexpr int kBarrasGerais = 200;

} // namespace

// Builds the tab and stores its controls in members, because consultaGeral, showGeneralSums and
// the click handlers read them later. CDS_RECGERAL must exist before this runs, as the data source
// takes its pointer here. The caller gets the finished page, with the pop-up menu attached to its
// grid.
QWidget* TForm_receber::buildGeneralTab()
{
    auto* tab = new QWidget(this);
    auto* periodo = new QGroupBox(QStringLiteral("Pesqusiar por Período:"), tab);
    RD_QUALQUER = new QCheckBox(QStringLiteral("Qualquer período"), periodo);
    // periodFields creates the period controls and returns them in one struct. Copying them into
    // members is what lets UpDown3Click and consultaGeral reach them. RD_QUALQUER is passed in, so
    // it has to be created first.
    const finance::PeriodFields campos =
        finance::periodFields(periodo, QStringLiteral("ou Pesquisar por mês:"), RD_QUALQUER);
    DateEdit1 = campos.de;
    DateEdit2 = campos.ate;
    CMB_MES = campos.mes;
    Ed_ano = campos.ano;
    UpDown3Up = campos.mais;
    UpDown3Down = campos.menos;
    campos.row->addStretch();

    auto* situacao = new QGroupBox(tab);
    RDB1 = new QRadioButton(QStringLiteral("Toda Movimentação"), situacao);
    RDB2 = new QRadioButton(QStringLiteral("Todas Recebidas"), situacao);
    RDB3 = new QRadioButton(QStringLiteral("Todas a Receber"), situacao);
    RDB4 = new QRadioButton(QStringLiteral("Em Atraso"), situacao);
    // The starting choice matches the fallback branch of consultaGeral. setChecked does not emit
    // clicked, so RDBClick does not run because of this line.
    RDB3->setChecked(true);
    CMB_ATRASO = new QComboBox(situacao);
    CMB_ATRASO->addItems(finance::diasDeAtraso());
    Check_semInativo = new QCheckBox(QStringLiteral("Não listar Clientes Inativo"), situacao);
    Check_semInativo->setChecked(true);
    auto* situacaoLayout = new QHBoxLayout(situacao);
    for (QRadioButton* r : {RDB1, RDB2, RDB3, RDB4}) {
        situacaoLayout->addWidget(r);
        // The signal is clicked rather than toggled, so one choice runs RDBClick once. With
        // toggled, the button losing its mark would run it as well.
        connect(r, &QRadioButton::clicked, this, [this] { RDBClick(); });
    }
    situacaoLayout->addWidget(new QLabel(QStringLiteral("maior ou igual a"), situacao));
    situacaoLayout->addWidget(CMB_ATRASO);
    situacaoLayout->addWidget(new QLabel(QStringLiteral("dias"), situacao));
    situacaoLayout->addSpacing(20);
    situacaoLayout->addWidget(Check_semInativo);
    situacaoLayout->addStretch();
    BTN_CONSULTAGERAL = new QPushButton(QStringLiteral("Consultar"), tab);
    BitBtn2 = new QPushButton(QStringLiteral("IMPRIMIR"), tab);
    for (QPushButton* b : {BTN_CONSULTAGERAL, BitBtn2}) {
        // Inside a dialog, an auto-default button can be pressed by Enter in another field.
        // Turning this off keeps that key from starting a query or a print.
        b->setAutoDefault(false);
        situacaoLayout->addWidget(b);
    }

    DS_RECGERAL = new ui::DataSource(CDS_RECGERAL.get(), this);
    DS_RECGERAL->setAutoEdit(false);
    DBGrid2 = new ui::DBGrid(tab);
    DBGrid2->setDataSource(DS_RECGERAL);
    DBGrid2->setRowSelect(true);
    // Several rows can be marked at once, for the menu action that hands this grid to
    // totalSelecionadas. The other row actions work on the current record of the dataset only.
    DBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    const QString code = QStringLiteral("#00000");
    // The Atraso column names VENC_REC as its sort field, so ordering by lateness goes by the due
    // date. The other columns name no separate sort field.
    DBGrid2->setColumns({
        {.field = QStringLiteral("CODCLI_REC"), .title = QStringLiteral("CÓDIGO"), .displayFormat = code, .width = 60},
        {.field = QStringLiteral("NOME_CLI"), .title = QStringLiteral("CLIENTE"), .width = 220},
        {.field = QStringLiteral("CODPED_REC"), .title = QStringLiteral("PEDIDO"), .displayFormat = code, .width = 60},
        {.field = QStringLiteral("N_PARC"), .title = QStringLiteral("PARC"), .width = 40},
        {.field = QStringLiteral("VLR_REC"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 85},
        {.field = QStringLiteral("VENC_REC"), .title = QStringLiteral("VENCTO"), .displayFormat = date, .width = 70},
        {.field = QStringLiteral("Atraso"),
         .title = QStringLiteral("Atraso"),
         .width = 50,
         .sortField = QStringLiteral("VENC_REC")},
        {.field = QStringLiteral("JUROS_REC"), .title = QStringLiteral("JUROS"), .displayFormat = money, .width = 70},
        {.field = QStringLiteral("DESC_REC"), .title = QStringLiteral("DESCONTO"), .displayFormat = money, .width = 75},
        {.field = QStringLiteral("DATAPAG_REC"),
         .title = QStringLiteral("DATA PAGTO"),
         .displayFormat = date,
         .width = 80},
        {.field = QStringLiteral("TOTAL_REC"),
         .title = QStringLiteral("RECEBIDO"),
         .displayFormat = money,
         .width = 85},
        {.field = QStringLiteral("BOLETO_REC"), .title = QStringLiteral("BLT"), .width = 35},
        {.field = QStringLiteral("NS_NUM_REC"), .title = QStringLiteral("NOSSO NÚMERO"), .width = 110},
    });
    // The date goes in as a function, so the grid styling reads hoje when it calls it and not the
    // value held while the tab was being built.
    finance::styleInstalmentGrid(*DBGrid2, [this] { return hoje; });
    connect(DBGrid2, &ui::DBGrid::picked, this, [this] { ChamarBaixa2Click(); });

    LBL_TOTALREC3 = finance::boldLabel(QStringLiteral("R$ 0,00"), tab);
    LBL_TOTALREC4 = finance::boldLabel(QStringLiteral("R$ 0,00"), tab);
    Lbl_total_no_periodo = finance::boldLabel(QStringLiteral("R$ 0,00"), tab);
    QGridLayout* totais = finance::totalsGrid({{"TOTAL A RECEBER:", LBL_TOTALREC3},
                                               {"TOTAL RECEBIDO GERAL:", LBL_TOTALREC4},
                                               {"Recebidos do Período....:", Lbl_total_no_periodo}},
                                              tab);
    auto* graf = new QGroupBox(QStringLiteral("Detalhamento \"A Receber\""), tab);
    auto* grafLayout = new QVBoxLayout(graf);
    grafLayout->setContentsMargins(2, 2, 2, 2);
    // The addresses of the member pointers are passed so that barsPanel can fill them; showBar
    // needs them afterwards. The full width given here must stay the same as the one
    // showGeneralSums gives to receivableBars, or the bars would be scaled for a different panel.
    grafLayout->addWidget(finance::barsPanel({{"RC", Qt::blue, &Shape_rc, &LBL_RC, "Recebido"},
                                              {"AT", Qt::red, &Shape_at, &LBL_AT, "Atrasado"},
                                              {"DP", Qt::darkGreen, &Shape_dp, &LBL_DP, "Dentro do Prazo"},
                                              {"AR", QColor(255, 128, 0), &Shape_ar, &LBL_AR, "A Receber"}},
                                             QString(), kBarrasGerais, graf));
    Panel_graf = graf;
    // The panel starts hidden. It appears through MostrarGrafico, or through RDBClick once
    // MostrarGrafico has set panelGrafTag to 1.
    Panel_graf->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totais);
    bottom->addSpacing(30);
    bottom->addWidget(Panel_graf);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(periodo);
    layout->addWidget(situacao);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(bottom);

    connect(BTN_CONSULTAGERAL, &QPushButton::clicked, this, [this] { BTN_CONSULTAGERALClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(UpDown3Up, &QToolButton::clicked, this, [this] { UpDown3Click(true); });
    connect(UpDown3Down, &QToolButton::clicked, this, [this] { UpDown3Click(false); });
    // This has to come after DBGrid2 is created, because it sets the grid's context menu policy
    // and connects to its signal.
    buildPopupMenu2();
    return tab;
}

// The row actions call linhaGeral inside their lambdas, so each works on the record that is
// current when the item is chosen, not when the menu was built. The actions kept in members are
// the ones other code may need to reach; the rest live only in the menu.
void TForm_receber::buildPopupMenu2()
{
    PopupMenu2 = new QMenu(this);
    ChamarBaixa2 = PopupMenu2->addAction(QStringLiteral("Chamar para Baixa..."), this, [this] { ChamarBaixa2Click(); });
    RetirarBaixa2 =
        PopupMenu2->addAction(QStringLiteral("Retirar a Baixa dessa Parcela"), this, [this] { RetirarBaixa2Click(); });
    PopupMenu2->addSeparator();
    CalcularJuros2 =
        PopupMenu2->addAction(QStringLiteral("Calcular Juros ( F9 )"), this, [this] { calcularJuros(linhaGeral()); });
    TotalSelecionadas2 = PopupMenu2->addAction(QStringLiteral("Obter Total de Duplicatas Selecionadas (F3)"), this,
                                               [this] { totalSelecionadas(*DBGrid2, *CDS_RECGERAL); });
    OutrasEmAtraso2 = PopupMenu2->addAction(QStringLiteral("Ver se Existe outras em Atraso desse Cliente"), this,
                                            [this] { OutrasEmAtraso2Click(); });
    PopupMenu2->addSeparator();
    Comentario2 =
        PopupMenu2->addAction(QStringLiteral("Inserir Comentário que houve sobre essa parcela"), this, [this] {
            // The callback runs the general query again, so the list can show the new comment. It
            // reads the filter controls as they stand at that moment, which may differ from those
            // behind the present list.
            comentario(linhaGeral(), *CDS_RECGERAL, [this] { BTN_CONSULTAGERALClick(); });
        });
    PopupMenu2->addAction(QStringLiteral("Obter informações do Cadastro do Cliente"), this, [this] {
        const finance::InstalmentRow row = linhaGeral();
        // With no current instalment there is no customer code to look up, so nothing opens.
        if (!row.isEmpty())
            infoCliente(row.cliente);
    });
    PopupMenu2->addAction(QStringLiteral("Produtos comprados que gerou esta Parcela"), this,
                          [this] { produtosComprados(linhaGeral()); });
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(QStringLiteral("Emitir Recibo desse Pagamento"), this, [this] {
        const finance::InstalmentRow row = linhaGeral();
        if (!row.isEmpty())
            finance::emitirRecibo(row, row.nomeCliente, true);
    });
    PopupMenu2->addAction(QStringLiteral("Emitir Carta ao Cliente"), this, [this] { EmitirCarta(true); });
    PopupMenu2->addAction(QStringLiteral("Enviar aviso de Cobrança via e-mail"), this, [this] { AvisoCobranca(true); });
    PopupMenu2->addAction(QStringLiteral("Enviar aviso de Cobrança via e-mail Para Todos"), this,
                          [this] { AvisoCobrancaTodos(); });
    PopupMenu2->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel(true); });

    // Without this policy Qt does not emit customContextMenuRequested, and the menu would never
    // open.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Comentario2 is prepared for the current row before the menu is shown, since it depends
        // on that row. The click position is relative to the viewport of the grid, so it is mapped
        // from there and not from the grid's outer frame.
        popupComentario(Comentario2, linhaGeral());
        PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(at));
    });
}

// Takes a snapshot of the filter controls. The list, the sums and the printed heading can then
// share one set of conditions even if the user changes the controls afterwards.
finance::ConsultaGeral TForm_receber::consultaGeral() const
{
    finance::ConsultaGeral c;
    // With "Qualquer período" marked, both dates stay unset. They are set together or not at all,
    // and BTN_CONSULTAGERALClick relies on this when it tests only the first.
    if (!RD_QUALQUER->isChecked()) {
        c.de = DateEdit1->date();
        c.ate = DateEdit2->date();
    }
    // The choices are tested in turn, and anything not matched falls to AReceber, which covers
    // RDB3.
    c.filtro = RDB1->isChecked() ? finance::FiltroRecGeral::TodaMovimentacao
        : RDB2->isChecked()      ? finance::FiltroRecGeral::Recebidas
        : RDB4->isChecked()      ? finance::FiltroRecGeral::EmAtraso
                                 : finance::FiltroRecGeral::AReceber;
    // The number of days is filled in for every filter, not just for EmAtraso. Text that is not a
    // number gives 0.
    c.diasAtraso = CMB_ATRASO->currentText().toInt();
    c.semInativos = Check_semInativo->isChecked();
    c.hoje = hoje;
    return c;
}

// Runs the list query and then the two sum queries from one snapshot of the filters. Errors are
// shown here and do not reach the caller, so a caller such as BitBtn2Click has to check whether
// the dataset is open afterwards.
void TForm_receber::BTN_CONSULTAGERALClick()
{
    const finance::ConsultaGeral c = consultaGeral();
    // Testing c.de is enough to know that c.ate has a value too, because consultaGeral sets both.
    // The check comes before any query, so the list already on screen is left alone.
    if (c.de && (!c.de->isValid() || !c.ate->isValid())) {
        shell::tell(
            QStringLiteral("Informe a data inicial e a data final do período, ou marque \"Qualquer período\"!"));
        DateEdit1->lineEdit()->setFocus();
        return;
    }
    try {
        ui::WaitCursor wait;
        db::ClientDataSet& list = *CDS_RECGERAL;
        // The grid is cut off from the dataset while the rows are replaced. If opening fails, the
        // controls are enabled again before the error goes on to the outer handler; otherwise the
        // grid would stay disconnected.
        list.disableControls();
        try {
            db::openWith(list, finance::generalReceivables(c));
        } catch (...) {
            list.enableControls();
            throw;
        }
        // The move to the first row happens while the controls are still disabled, so the grid
        // does not follow it step by step.
        list.first();
        list.enableControls();
        // Opens one statement and hands the open query to the caller, who owns it. The values are
        // bound by name instead of being joined into the SQL text.
        const auto run = [](const db::BoundStatement& s) {
            auto q = std::make_unique<db::SqlQuery>(DM->CONEX, s.sql);
            for (const auto& [name, value] : s.params)
                q->setParam(name, value);
            q->open();
            return q;
        };
        // Both queries must stay open until readReceivableSums has read them. The two pointers
        // hold them until the end of the try block.
        const auto sums = run(finance::generalSums(c));
        const auto received = run(finance::receivedInPeriod(c));
        showGeneralSums(finance::readReceivableSums(*sums, *received));
        // Kept so that BitBtn2Click can describe the query behind the list, even when the filter
        // controls have been changed since.
        consultaListada_ = c;
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Stores the sums before showing them, which lets MostrarGrafico redraw the bars and BitBtn2Click
// print them without another query. The three totals are shown under every filter, the bars only
// under "Toda Movimentação".
void TForm_receber::showGeneralSums(const finance::ReceivableSums& sums)
{
    somasGerais_ = sums;
    const QString mask = QStringLiteral("R$ #,##0.00");
    LBL_TOTALREC3->setText(sums.aReceber.format(mask));
    LBL_TOTALREC4->setText(sums.recebidoGeral.format(mask));
    Lbl_total_no_periodo->setText(sums.recebidosPeriodo.format(mask));
    // This looks at the button as it is now. Under another filter the bars are emptied, while
    // somasGerais_ keeps the real figures.
    if (!RDB1->isChecked()) {
        zerarDadosGraf();
        return;
    }
    const finance::Bars bars = finance::receivableBars(sums, kBarrasGerais);
    finance::showBar(Shape_rc, LBL_RC, bars.pg);
    finance::showBar(Shape_at, LBL_AT, bars.at);
    finance::showBar(Shape_dp, LBL_DP, bars.dp);
    finance::showBar(Shape_ar, LBL_AR, bars.ap);
}

// The combo counts from 0 and months from 1, so index 1 is passed on as month 2. UpDown3Click uses
// the result as the day that closes the period.
int TForm_receber::MesPequisa() const
{
    return finance::MesPequisa(CMB_MES->currentIndex() + 1, Ed_ano->text().toInt());
}

// Moves the year by one and, when a month is chosen, sets the period to that month. With "2024",
// index 1 and the up arrow, the year becomes 2025 and the period starts on 1 February 2025.
void TForm_receber::UpDown3Click(bool up)
{
    // With the year blank, the first click only fills in the current year. It does not step, and
    // the period stays as it was.
    if (Ed_ano->text().trimmed().isEmpty()) {
        Ed_ano->setText(QString::number(hoje.year()));
        return;
    }
    // Stepping the year means a period is wanted. If the box stayed marked, consultaGeral would
    // ignore the dates set below.
    RD_QUALQUER->setChecked(false);
    Ed_ano->setText(QString::number(Ed_ano->text().toInt() + (up ? 1 : -1)));
    // An index of -1 means no month is chosen. The year has already changed by then, but no valid
    // date could be built, so the dates are kept.
    if (CMB_MES->currentIndex() < 0)
        return;
    const QDate first(Ed_ano->text().toInt(), CMB_MES->currentIndex() + 1, 1);
    DateEdit1->setDate(first);
    DateEdit2->setDate(QDate(first.year(), first.month(), MesPequisa()));
}

void TForm_receber::zerarDadosGraf()
{
    const finance::Bar empty = finance::emptyBar();
    for (auto [shape, label] : {std::pair{Shape_rc, LBL_RC}, std::pair{Shape_at, LBL_AT}, std::pair{Shape_dp, LBL_DP},
                                std::pair{Shape_ar, LBL_AR}})
        finance::showBar(shape, label, empty);
}

// Changes only what is displayed and runs no query. Leaving "Toda Movimentação" empties the bars;
// coming back shows the panel, and the bars are filled by the next call of showGeneralSums.
void TForm_receber::RDBClick()
{
    if (RDB1->isChecked()) {
        // The tag remembers that the chart has been asked for once, so the panel does not appear
        // by itself before that.
        if (panelGrafTag == 1)
            Panel_graf->show();
        return;
    }
    Panel_graf->hide();
    zerarDadosGraf();
}

// Redraws from the stored sums, because RDBClick may have emptied the bars since the last query.
void TForm_receber::MostrarGrafico()
{
    if (!RDB1->isChecked())
        return;
    panelGrafTag = 1;
    showGeneralSums(somasGerais_);
    Panel_graf->show();
}

// Reads the current record of the dataset, not the marked rows of the grid. With several rows
// marked, the row actions still get one instalment.
finance::InstalmentRow TForm_receber::linhaGeral() const
{
    return finance::currentInstalment(*CDS_RECGERAL);
}

void TForm_receber::ChamarBaixa2Click()
{
    chamarBaixa(linhaGeral(),
                QStringLiteral("Essa parcela já foi dada Baixa, não será possível chamá-la para esse fim!"));
}

// The row is copied before the settlement is withdrawn, so the log line uses the values from
// before the change. Nothing is logged unless retirarBaixa returns true.
void TForm_receber::RetirarBaixa2Click()
{
    const finance::InstalmentRow row = linhaGeral();
    if (retirarBaixa(row))
        writeLog(QStringLiteral("RETIRAM A BAIXA DA PARCELA Nº: ") + row.parcela + QStringLiteral("Pedido: ")
                 + row.pedido + QStringLiteral("VALOR: ") + base::floatToStr(row.valor)
                 + QStringLiteral(" DO  CLIENTE: ") + QString::number(row.cliente) + QStringLiteral("  ")
                 + row.nomeCliente);
}

void TForm_receber::OutrasEmAtraso2Click()
{
    const finance::InstalmentRow row = linhaGeral();
    if (row.isEmpty())
        return;
    PageControl1->setCurrentIndex(0);
    DBEdit5->clear();
    // Setting the text from code does not cause the field's exit event, so Edit1Exit is called by
    // hand to make the first tab look up this customer.
    Edit1->setText(QString::number(row.cliente));
    Edit1Exit();
}
