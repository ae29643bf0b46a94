// The chart window over a small set of sales and purchases: the points, their
// labels, the total and the average per period asked for, the three chart
// kinds, the refusals and failures, printing, and the menu's access check.

#include "charts/chart_openers.h"
#include "charts/chart_series.h"
#include "charts/unt_formgraf.h"
#include "platform/report/printing.h"
#include "shell/window_openers.h"
#include "shell_fixture.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QStackedBarSeries>

#include <functional>

namespace {

using charts::Subject;

// Loads the same small history for its tests: sales of 100 in 2023 and 1,145 in 2024, plus two
// purchases in 2024. The helpers annual, monthly and daily put a range on the form, and the tests
// then call Button1Click to build the chart from it. The expected totals, averages and shares
// below are worked out from these rows, so changing an amount or a date here moves the figures of
// several tests.
class ChartWindow : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // key, date, total
        const char* sales[][3] = {
            {"1", "2023-03-10", "100"}, {"2", "2024-03-05", "50"},   {"3", "2024-03-05", "25"},
            {"4", "2024-05-20", "40"},  {"5", "2024-06-01", "1000"}, {"6", "2024-09-30", "30"},
        };
        // The date goes in quotes and the key and total go in bare, as SQL numbers, so the totals
        // in the table must be written with a point for decimals.
        for (const auto& s : sales)
            exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, DATA_VEN, VLR_TOTAL_VEN) VALUES (%1, '%2', %3)")
                     .arg(QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QString::fromLatin1(s[2])));
        // The purchases fall in different months, 200 in March and 99.50 in April, so a chart by
        // month has two points and a chart of one April day has one.
        exec(QStringLiteral("INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, TOTAL_COM) VALUES (1, '2024-03-07', 200)"));
        exec(QStringLiteral("INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, TOTAL_COM) VALUES (2, '2024-04-07', 99.5)"));
    }

    // Hands the caller a window that is already visible. The subject is set before show, so the
    // title and the entries of ComboBox2 belong to it from the start; isVisible on the panels
    // would be false if the window itself were not shown.
    std::unique_ptr<TForm_grafico> open(Subject subject)
    {
        auto w = std::make_unique<TForm_grafico>();
        w->prepararPara(subject);
        w->show();
        return w;
    }

    // Picks the annual entry first, then writes the years as text rather than by index. This lets
    // a test give a year as an operator would type it, including one that is no number, such as
    // the "2O23" used further down.
    static void annual(TForm_grafico& w, const char* first, const char* last)
    {
        w.ComboBox2->setCurrentIndex(0);
        w.ed_ano1->setCurrentText(QString::fromLatin1(first));
        w.ed_ano2->setCurrentText(QString::fromLatin1(last));
    }
    // Month names arrive as QString because MARÇO is not plain ASCII, and fromLatin1 would turn
    // each byte of its Ç into a separate character.
    static void monthly(TForm_grafico& w, const QString& first, const QString& last, const char* year)
    {
        w.ComboBox2->setCurrentIndex(1);
        w.cmb_mes1->setCurrentText(first);
        w.cmb_mes2->setCurrentText(last);
        w.Edit2->setCurrentText(QString::fromLatin1(year));
    }
    // The days are text as well, so "1" and "01" can both be given for the first day.
    static void daily(TForm_grafico& w, const char* first, const char* last, const QString& month, const char* year)
    {
        w.ComboBox2->setCurrentIndex(2);
        w.CMB_DIA1->setCurrentText(QString::fromLatin1(first));
        w.CMB_DIA2->setCurrentText(QString::fromLatin1(last));
        w.cmb_mesdia->setCurrentText(month);
        w.ED_ANODIA->setCurrentText(QString::fromLatin1(year));
    }
};

// Checks the form before any chart is built: the year fields hold today's year, the day range is
// 01 to 30 whatever the month, the total is zero and the legend is hidden because there are no
// points to name.
TEST_F(ChartWindow, OpensOnTheAnnualRangeOfTheCurrentYearWithTheSubjectsEntries)
{
    auto w = open(Subject::Purchases);
    EXPECT_EQ(w->caption(), QStringLiteral("QUIRANOVA - Gráficos"));
    EXPECT_EQ(w->grafico->chart()->title(), QStringLiteral("GRÁFICO DE COMPRAS"));
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("Compras anuais"));
    EXPECT_EQ(w->ComboBox2->itemText(2), QStringLiteral("Compras diárias"));
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("Gráfico Barras"));
    EXPECT_TRUE(w->Panel_ano->isVisible());
    EXPECT_FALSE(w->panel_mes->isVisible());
    const QString year = QString::number(QDate::currentDate().year());
    for (QComboBox* list : {w->ed_ano1, w->ed_ano2, w->Edit2, w->ED_ANODIA})
        EXPECT_EQ(list->currentText(), year);
    EXPECT_EQ(w->CMB_DIA1->currentText(), QStringLiteral("01"));
    EXPECT_EQ(w->CMB_DIA2->currentText(), QStringLiteral("30"));
    EXPECT_EQ(w->LBL_TOTAL->text(), QStringLiteral("R$ 0,00"));
    EXPECT_FALSE(w->grafico->chart()->legend()->isVisible());

    // Changing the entry is enough to swap the panels; Button1Click is not needed for that.
    w->ComboBox2->setCurrentIndex(2);
    EXPECT_TRUE(w->panel_dia->isVisible());
    EXPECT_FALSE(w->Panel_ano->isVisible());
}

TEST_F(ChartWindow, PointsTotalAndAveragePerPeriodAskedFor)
{
    struct Case {
        const char* name;
        Subject subject;
        std::function<void(TForm_grafico&)> range;
        // Holds just the periods that have movement, in order of time. Days are written with two
        // digits (Dia 05) and months without a leading zero (MÊS 3).
        QStringList labels;
        const char* total;
        // The total divided by the number of periods asked for, not by the number of points. Sales
        // of 2022 to 2024 make 1,245 over 3 years, which is 415,00 though there are two points.
        // Purchases of January to December make 299.50 over 12 months, 24,96 after rounding.
        const char* average;
    };
    const Case cases[] = {
        // Years without sales count in the average.
        {"one year of three",
         Subject::Sales,
         [](auto& w) { annual(w, "2022", "2024"); },
         {"Ano 2023", "Ano 2024"},
         "R$ 1.245,00",
         "R$ 415,00"},
        {"only 2023 of three",
         Subject::Sales,
         [](auto& w) { annual(w, "2021", "2023"); },
         {"Ano 2023"},
         "R$ 100,00",
         "R$ 33,33"},
        // March to May: two sales of one day add up; June stays out.
        {"march to may",
         Subject::Sales,
         [](auto& w) { monthly(w, QStringLiteral("MARÇO"), QStringLiteral("MAIO"), "2024"); },
         {"MÊS 3", "MÊS 5"},
         "R$ 115,00",
         "R$ 38,33"},
        // A 30-day month asked 01 to 31 still divides by 31.
        {"whole september",
         Subject::Sales,
         [](auto& w) { daily(w, "01", "31", QStringLiteral("SETEMBRO"), "2024"); },
         {"Dia 30"},
         "R$ 30,00",
         "R$ 0,97"},
        {"first ten days of march",
         Subject::Sales,
         [](auto& w) { daily(w, "1", "10", QStringLiteral("MARÇO"), "2024"); },
         {"Dia 05"},
         "R$ 75,00",
         "R$ 7,50"},
        {"no movement", Subject::Sales, [](auto& w) { annual(w, "2010", "2012"); }, {}, "R$ 0,00", "R$ 0,00"},
        {"purchases by month",
         Subject::Purchases,
         [](auto& w) { monthly(w, QStringLiteral("JANEIRO"), QStringLiteral("DEZEMBRO"), "2024"); },
         {"MÊS 3", "MÊS 4"},
         "R$ 299,50",
         "R$ 24,96"},
        {"purchases by day",
         Subject::Purchases,
         [](auto& w) { daily(w, "07", "07", QStringLiteral("ABRIL"), "2024"); },
         {"Dia 07"},
         "R$ 99,50",
         "R$ 99,50"},
    };
    // Opens a new window for each case, so no points, totals or range carry over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(c.subject);
        c.range(*w);
        w->Button1Click();
        // The responder is shared by the cases and is not cleared between them, so one message
        // from an earlier case also makes the later ones fail here; the first case reported is the
        // one to look at.
        EXPECT_EQ(responder->messages().size(), 0u) << responder->lastMessage().text.toStdString();
        EXPECT_EQ(w->series->pointLabels(), c.labels);
        EXPECT_EQ(w->LBL_TOTAL->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(w->LBL_MEDIA->text(), QString::fromUtf8(c.average));
        // The legend follows the points: the case without movement has no labels and must leave it
        // hidden.
        EXPECT_EQ(w->grafico->chart()->legend()->isVisible(), !c.labels.isEmpty());
    }
}

// Uses one window for the three kinds, so it also proves that changing the kind puts away the
// series drawn before. The two points are 100 and 1,145 of 1,245, which gives shares of 8.03 and
// 91.97 percent.
TEST_F(ChartWindow, EachChartKindDrawsItsSeriesWithItsMarks)
{
    auto w = open(Subject::Sales);
    annual(*w, "2023", "2024");

    w->ComboBox1->setCurrentIndex(0); // bars: one bar set, and colour, per point; marks the share
    w->Button1Click();
    EXPECT_TRUE(w->series->isActive(charts::ChartKind::Bars));
    // Stops the test here if the count is wrong, since the next lines read the bar sets at 0 and
    // 1.
    ASSERT_EQ(w->series->Series1->count(), 2);
    EXPECT_EQ(w->series->Series1->barSets().at(1)->label(), QStringLiteral("Ano 2024"));
    EXPECT_NE(w->series->Series1->barSets().at(0)->color(), w->series->Series1->barSets().at(1)->color());
    EXPECT_EQ(w->series->marks(), (QStringList{"8,03 %", "91,97 %"}));

    w->ComboBox1->setCurrentIndex(1); // lines: marks the value; the other series emptied
    w->Button1Click();
    EXPECT_TRUE(w->series->isActive(charts::ChartKind::Lines));
    EXPECT_FALSE(w->series->isActive(charts::ChartKind::Bars));
    // Bars must be emptied as well as inactive, otherwise the points of the earlier chart would
    // remain in the series.
    EXPECT_EQ(w->series->Series1->count(), 0);
    EXPECT_EQ(w->series->marks(), (QStringList{"R$ 100,00", "R$ 1.145,00"}));

    w->ComboBox1->setCurrentIndex(2); // pie: slices show the share, the legend names the point
    w->Button1Click();
    EXPECT_TRUE(w->series->isActive(charts::ChartKind::Pie));
    EXPECT_FALSE(w->series->isActive(charts::ChartKind::Lines));
    EXPECT_EQ(w->series->marks(), (QStringList{"8,03 %", "91,97 %"}));
    QStringList legend;
    // A pie's legend marker normally takes the text of its slice, which here is the share. Reading
    // the markers proves that the legend still tells which year a slice stands for.
    for (QLegendMarker* marker : w->grafico->chart()->legend()->markers(w->series->Series3))
        legend << marker->label();
    EXPECT_EQ(legend, (QStringList{"Ano 2023", "Ano 2024"}));
}

// The text "Gráfico" matches none of the three kinds. The annual chart then draws no series but
// still works out the total, while the daily chart puts the first entry back in ComboBox1 and
// draws bars.
TEST_F(ChartWindow, AChartKindTypedOverDrawsNothingButTheDailyKindFallsBackToBars)
{
    auto w = open(Subject::Sales);
    w->ComboBox1->setCurrentText(QStringLiteral("Gráfico"));
    annual(*w, "2023", "2024");
    w->Button1Click();
    EXPECT_TRUE(w->series->pointLabels().isEmpty());
    // The sum does not depend on the kind of chart, so it is shown even with nothing drawn.
    EXPECT_EQ(w->LBL_TOTAL->text(), QStringLiteral("R$ 1.245,00"));
    EXPECT_FALSE(w->grafico->chart()->legend()->isVisible());

    daily(*w, "01", "31", QStringLiteral("MARÇO"), "2024");
    w->Button1Click();
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("Gráfico Barras"));
    EXPECT_TRUE(w->series->isActive(charts::ChartKind::Bars));
    EXPECT_EQ(w->series->pointLabels(), QStringList{"Dia 05"});
}

// A refusal removes the points but leaves the total and average of the last accepted range on the
// form, here 1.245,00 and 622,50 (1,245 over two years).
TEST_F(ChartWindow, ARangeEndingBeforeItStartsIsRefusedAndTheTotalsStay)
{
    auto w = open(Subject::Sales);
    annual(*w, "2023", "2024");
    w->Button1Click();
    // Without this first successful chart, finding the old figures after a refusal would prove
    // nothing.
    ASSERT_EQ(w->LBL_TOTAL->text(), QStringLiteral("R$ 1.245,00"));

    // Covers the three kinds of range. The daily one ends just one day before it starts, 10 to 09,
    // the smallest step backwards.
    const std::function<void(TForm_grafico&)> backwards[] = {
        [](auto& w) { annual(w, "2024", "2023"); },
        [](auto& w) { monthly(w, QStringLiteral("MAIO"), QStringLiteral("MARÇO"), "2024"); },
        [](auto& w) { daily(w, "10", "09", QStringLiteral("MARÇO"), "2024"); },
    };
    for (const auto& range : backwards) {
        // Cleared on each round so that lastMessage can come only from this click and not from the
        // refusal before it.
        responder->clearMessages();
        range(*w);
        w->Button1Click();
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("O fim do período é anterior ao início. Verifique os dados informados!"));
        EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Warning);
        EXPECT_TRUE(w->series->pointLabels().isEmpty());
        EXPECT_EQ(w->LBL_TOTAL->text(), QStringLiteral("R$ 1.245,00"));
        EXPECT_EQ(w->LBL_MEDIA->text(), QStringLiteral("R$ 622,50"));
    }
}

// The two subjects report a bad number differently. Sales shows one fixed sentence, whatever the
// field, while purchases shows an error box whose text quotes the value that could not be
// converted. Neither leaves points behind.
TEST_F(ChartWindow, AYearThatIsNotANumberFailsTheSalesChartWithItsSentenceAndPurchasesThroughTheErrorBox)
{
    auto sales = open(Subject::Sales);
    // The third character from the end is the letter O, not a zero, so the text looks like a year
    // but does not convert.
    annual(*sales, "2O23", "2024");
    sales->Button1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Falha na montagem do gráfico. Verifique se Dados informados estão corretos!"));
    EXPECT_TRUE(sales->series->pointLabels().isEmpty());
    // Nothing was charted before in this window, so the total is still the one it opened with.
    EXPECT_EQ(sales->LBL_TOTAL->text(), QStringLiteral("R$ 0,00"));

    auto purchases = open(Subject::Purchases);
    daily(*purchases, "01", "3x", QStringLiteral("MARÇO"), "2024");
    purchases->Button1Click();
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("'3x' não é um número inteiro válido.")))
        << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(purchases->series->pointLabels().isEmpty());
}

// Printing goes through a question whose default answer is No, so pressing Enter by mistake prints
// nothing.
TEST_F(ChartWindow, PrintingAsksFirstThenPrintsTheChartOnTheDefaultPrinter)
{
    auto w = open(Subject::Sales);
    annual(*w, "2023", "2024");
    w->Button1Click();
    const QDir spool(programFile(QStringLiteral("spool")));

    responder->answers({ui::Answer::No});
    w->Button2Click();
    const ui::test::Message question = responder->messages().front();
    EXPECT_EQ(question.title, QStringLiteral("IMPRESSÃO DE GRÁFICO"));
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
    // The spool folder may not exist yet when nothing was printed, and that counts as empty.
    EXPECT_TRUE(!spool.exists() || spool.isEmpty());

    // Runs just where no printer is installed; elsewhere a Yes would send a real page to the
    // default printer.
    if (!report::hasPrinters()) { // the spool takes the page and the operator is told where
        responder->answers({ui::Answer::Yes});
        w->Button2Click();
        const QStringList pdfs = spool.entryList({QStringLiteral("*.pdf")});
        // Must hold before front is called on the list below.
        ASSERT_EQ(pdfs.size(), 1);
        // A size over 1000 bytes is a rough sign that the PDF has a page in it and is not an empty
        // shell.
        EXPECT_GT(QFileInfo(spool.filePath(pdfs.front())).size(), 1000);
        EXPECT_TRUE(responder->lastMessage().text.contains(QDir::toNativeSeparators(spool.filePath(pdfs.front()))));
    }
}

// Fills the shell's registry of window openers with the chart ones, so that menu items of the main
// form can reach the chart window.
class ChartMenu : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        charts::registerChartOpeners();
    }
    void TearDown() override
    {
        // The openers are not members of the fixture and would outlive it, so they are cleared
        // here to keep them from the tests that follow.
        shell::clearOpeners();
        ShellTest::TearDown();
    }
};

// Level 2 may open both charts and level 3 may not. The two items also prove that each subject has
// its own opener, by the title of the window that comes up.
TEST_F(ChartMenu, TheMenuOpensTheChartOfItsSubjectBelowLevelThree)
{
    for (const auto& [item, title] :
         {std::pair{"VENDAS3Click", "GRÁFICO DE VENDAS"}, std::pair{"COMPRAS2Click", "GRÁFICO DE COMPRAS"}}) {
        QString shown;
        // The handler stands in for the operator while the window is modal: it reads the title,
        // then calls done, which ends the dialog and lets executarItem return.
        responder->onModal([&shown](QDialog* d) {
            // The cast is unchecked and relies on both items opening a TForm_grafico.
            shown = static_cast<TForm_grafico*>(d)->grafico->chart()->title();
            d->done(QDialog::Accepted);
        });
        form1->nivel_oper = 2;
        ASSERT_TRUE(form1->executarItem(QString::fromLatin1(item)));
        EXPECT_EQ(shown, QString::fromUtf8(title));
    }

    form1->nivel_oper = 3;
    bool opened = false;
    // Still closes the dialog, so that if the access check ever let it through the test would fail
    // on the flag and not hang.
    responder->onModal([&opened](QDialog* d) {
        opened = true;
        d->done(QDialog::Accepted);
    });
    form1->executarItem(QStringLiteral("VENDAS3Click"));
    EXPECT_FALSE(opened);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
}

} // namespace
