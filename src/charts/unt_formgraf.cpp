/*
 * Lets the operator choose a chart kind, a period kind and a range, then draws the totals from the
 * database and shows their sum and average. prepararPara() has to run before the window is shown,
 * since it fills the period list and writes the subject into the chart title, from which
 * Button1Click() reads it back. The period list decides which of three range panels is visible,
 * and range() reads the lists of that panel. A draw clears the old chart, checks the range, loads
 * the data and hands the points to ChartSeries; a refusal or an error ends it with a message.
 */
#include "charts/unt_formgraf.h"

#include "charts/chart_print.h"
#include "data/unt_mod.h"
#include "platform/base/money.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using charts::ChartKind;
using charts::PeriodKind;
using charts::Subject;

// The titles also carry the subject: Button1Click() compares the chart title with the purchases
// one and takes anything else as sales.
const QString kTituloVendas = QStringLiteral("GRÁFICO DE VENDAS");
const QString kTituloCompras = QStringLiteral("GRÁFICO DE COMPRAS");

// A year or day typed over its list that is not a number.
class NotANumber : public std::runtime_error {
public:
    explicit NotANumber(const QString& text)
        : std::runtime_error(QStringLiteral("'%1' não é um número inteiro válido.").arg(text).toStdString())
    {}
};

// Reads the text rather than the position, because a typed entry may not be in the list: " 2035 "
// gives 2035, while "20x4" or an empty text throws.
int numberOf(const QComboBox* list)
{
    bool ok = false;
    const int value = list->currentText().trimmed().toInt(&ok);
    if (!ok)
        throw NotANumber(list->currentText());
    return value;
}

QComboBox* listOf(QWidget* parent, const QStringList& items, bool typed, int width)
{
    auto* list = new QComboBox(parent);
    list->addItems(items);
    list->setEditable(typed);
    // Typed text stays in the edit field; Enter does not add it to the entries.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMinimumWidth(width);
    return list;
}

QStringList years()
{
    QStringList items;
    for (int year = 1980; year <= 2030; ++year)
        items << QString::number(year);
    return items;
}

QStringList days()
{
    QStringList items;
    // Day 5 is listed as "05", which numberOf() reads back as 5 in base 10.
    for (int day = 1; day <= 31; ++day)
        items << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    return items;
}

// The order matters: range() takes position + 1 as the month number, so MARÇO at position 2 is
// month 3.
const QStringList& months()
{
    static const QStringList names = {
        QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),     QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),   QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO"),
    };
    return names;
}

// Lays the parts out in the order given. Labels arrive without a parent and get their owner here.
QWidget* rangePanel(QWidget* parent, const char* name, std::initializer_list<QWidget*> parts)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts) {
        part->setParent(panel);
        row->addWidget(part);
    }
    return panel;
}

} // namespace

TForm_grafico::TForm_grafico(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_grafico"));
    setCaption(QStringLiteral("QUIRANOVA - Gráficos"));

    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setVisible(false);
    grafico = new QChartView(chart, this);
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    grafico->setFixedSize(860, 470);
    series = std::make_unique<charts::ChartSeries>(*chart);

    // The entries follow the order of ChartKind, because Button1Click() casts the position to it:
    // position 2 is Pie.
    ComboBox1 = listOf(
        this, {QStringLiteral("Gráfico Barras"), QStringLiteral("Gráfico Linhas"), QStringLiteral("Gráfico Pizza")},
        true, 150);
    ComboBox2 = listOf(this, {}, false, 150);
    LBL_TOTAL = new QLabel(QStringLiteral("R$ 0,00"), this);
    LBL_MEDIA = new QLabel(QStringLiteral("R$ 0,00"), this);
    for (QLabel* label : {LBL_TOTAL, LBL_MEDIA}) {
        label->setMinimumWidth(150);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    LBL_TOTAL->setObjectName(QStringLiteral("LBL_TOTAL"));
    LBL_MEDIA->setObjectName(QStringLiteral("LBL_MEDIA"));
    Button1 = new QPushButton(QStringLiteral("GERAR GRÁFICO"), this);
    Button2 = new QPushButton(QStringLiteral("IMPRIMIR"), this);

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Tipo de Gráfico:"), this), 0, 0);
    choices->addWidget(ComboBox1, 1, 0);
    choices->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 1);
    choices->addWidget(ComboBox2, 1, 1);
    choices->addWidget(buildRanges(), 1, 2);
    choices->setColumnStretch(3, 1);
    choices->addWidget(Button1, 1, 4);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total...:"), this));
    totals->addWidget(LBL_TOTAL);
    totals->addWidget(new QLabel(QStringLiteral("Média.:"), this));
    totals->addWidget(LBL_MEDIA);
    totals->addStretch();
    totals->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grafico);
    layout->addLayout(choices);
    layout->addLayout(totals);
    // The window keeps to its layout's size hint, so it adapts when a range panel of another width
    // is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    // Refilling the list in prepararPara() fires this too, so the three panels have to exist by
    // then.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    keys().map(Qt::Key_F2, [this] { close(); });
}

TForm_grafico::~TForm_grafico() = default;

QWidget* TForm_grafico::buildRanges()
{
    auto* ranges = new QWidget(this);
    auto* row = new QHBoxLayout(ranges);
    row->setContentsMargins(0, 0, 0, 0);

    ed_ano1 = listOf(ranges, years(), true, 80);
    ed_ano2 = listOf(ranges, years(), true, 80);
    Panel_ano = rangePanel(ranges, "Panel_ano", {ed_ano1, new QLabel(QStringLiteral("E")), ed_ano2});

    cmb_mes1 = listOf(ranges, months(), false, 120);
    cmb_mes2 = listOf(ranges, months(), false, 120);
    cmb_mes2->setCurrentIndex(11);
    Edit2 = listOf(ranges, years(), true, 80);
    panel_mes = rangePanel(ranges, "panel_mes",
                           {new QLabel(QStringLiteral("DE")), cmb_mes1, new QLabel(QStringLiteral("A")), cmb_mes2,
                            new QLabel(QStringLiteral("de")), Edit2});

    CMB_DIA1 = listOf(ranges, days(), true, 60);
    CMB_DIA2 = listOf(ranges, days(), true, 60);
    CMB_DIA2->setCurrentText(QStringLiteral("30"));
    cmb_mesdia = listOf(ranges, months(), false, 120);
    // month() counts from 1 and the list from 0: May is 5, at position 4.
    cmb_mesdia->setCurrentIndex(QDate::currentDate().month() - 1);
    ED_ANODIA = listOf(ranges, years(), true, 80);
    panel_dia = rangePanel(ranges, "panel_dia",
                           {CMB_DIA1, new QLabel(QStringLiteral("E")), CMB_DIA2, new QLabel(QStringLiteral("do Mês")),
                            cmb_mesdia, ED_ANODIA});

    for (QWidget* panel : {Panel_ano, panel_mes, panel_dia})
        row->addWidget(panel);
    return ranges;
}

void TForm_grafico::prepararPara(Subject subject)
{
    const bool sales = subject == Subject::Sales;
    grafico->chart()->setTitle(sales ? kTituloVendas : kTituloCompras);
    series->Series2->setName(sales ? QStringLiteral("VENDAS") : QStringLiteral("COMPRAS"));
    const QString word = sales ? QStringLiteral("Vendas") : QStringLiteral("Compras");
    // Clearing drops the position to -1, which periodKind() takes as annual; adding the entries
    // then selects the first one.
    ComboBox2->clear();
    // periodKind() maps these by position: 0 annual, 1 monthly, 2 daily.
    ComboBox2->addItems(
        {word + QStringLiteral(" anuais"), word + QStringLiteral(" mensais"), word + QStringLiteral(" diárias")});
}

void TForm_grafico::formShow()
{
    ComboBox2->setCurrentIndex(0);
    // When the position is 0 already, setCurrentIndex() emits no signal, so the panels are
    // switched by a direct call.
    ComboBox2Change();
    grafico->chart()->legend()->setVisible(false);
    const QString year = QString::number(QDate::currentDate().year());
    // These lists are editable, so the current year is shown even when it is not among the
    // entries.
    for (QComboBox* list : {Edit2, ED_ANODIA, ed_ano1, ed_ano2})
        list->setCurrentText(year);
    ComboBox2->setFocus();
}

PeriodKind TForm_grafico::periodKind() const
{
    switch (ComboBox2->currentIndex()) {
    case 1:
        return PeriodKind::Monthly;
    case 2:
        return PeriodKind::Daily;
    default:
        return PeriodKind::Annual;
    }
}

void TForm_grafico::ComboBox2Change()
{
    const PeriodKind kind = periodKind();
    Panel_ano->setVisible(kind == PeriodKind::Annual);
    panel_mes->setVisible(kind == PeriodKind::Monthly);
    panel_dia->setVisible(kind == PeriodKind::Daily);
}

// Fills first, last, year and month in that order; fields the kind does not use stay 0. Years 2020
// to 2024 give {2020, 2024, 0, 0}, March to May 2024 gives {3, 5, 2024, 0}, and days 1 to 30 of
// March 2024 give {1, 30, 2024, 3}.
charts::ChartRange TForm_grafico::range(PeriodKind kind) const
{
    switch (kind) {
    case PeriodKind::Annual:
        return {numberOf(ed_ano1), numberOf(ed_ano2)};
    case PeriodKind::Monthly:
        return {cmb_mes1->currentIndex() + 1, cmb_mes2->currentIndex() + 1, numberOf(Edit2)};
    case PeriodKind::Daily:
        break;
    }
    return {numberOf(CMB_DIA1), numberOf(CMB_DIA2), numberOf(ED_ANODIA), cmb_mesdia->currentIndex() + 1};
}

void TForm_grafico::Button1Click()
{
    // Cleared before anything can fail, so a refused range does not leave the previous chart
    // standing as if it were the answer.
    series->clear();
    const Subject subject = grafico->chart()->title().trimmed() == kTituloCompras ? Subject::Purchases : Subject::Sales;
    const PeriodKind kind = periodKind();
    charts::ChartData data;
    try {
        // Lives inside the try block, so an exception destroys it before the handler opens a
        // message. The refusal below shows its message within the block and therefore releases it
        // by hand.
        ui::WaitCursor wait;
        const charts::ChartRange asked = range(kind);
        const QString refusal = charts::rangeRefusal(asked);
        if (!refusal.isEmpty()) {
            wait.release();
            shell::showWarning(refusal);
            return;
        }
        data = charts::loadChart(DM->CONEX, subject, kind, asked);
    } catch (const std::exception& e) {
        // Text that is not a number arrives here as well as a database error. Sales get one fixed
        // message for both, purchases the exception's own.
        if (subject == Subject::Sales)
            shell::showError(
                QStringLiteral("Falha na montagem do gráfico. Verifique se Dados informados estão corretos!"));
        else
            shell::showError(e);
        return;
    }

    // A chart kind typed over matches no entry: no points, but the totals.
    if (kind == PeriodKind::Daily && ComboBox1->findText(ComboBox1->currentText()) < 0)
        ComboBox1->setCurrentIndex(0);
    // Looks up the text shown, since the current position can still name an entry that was typed
    // over. A daily chart has fallen back to bars by now; for the other periods -1 skips the
    // drawing.
    const int chosen = ComboBox1->findText(ComboBox1->currentText());
    if (chosen >= 0 && !data.points.empty()) {
        grafico->chart()->legend()->setVisible(true);
        series->draw(static_cast<ChartKind>(chosen), data.points);
    }
    LBL_TOTAL->setText(base::reais(data.total));
    LBL_MEDIA->setText(base::reais(data.average));
}

void TForm_grafico::Button2Click()
{
    // Any answer but Yes returns before a print job is opened.
    if (ui::message(QStringLiteral("A Impressão de Gráficos é direta, sem pre-visualização e usando a impressora "
                                   "padrão definida no Windows"),
                    charts::kTituloImpressao, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    charts::imprimirGrafico(*grafico);
}
