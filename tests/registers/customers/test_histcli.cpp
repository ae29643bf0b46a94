// The customer history: the three lists, delays and their averages, totals,
// the interest to date and the prints.

#include "customer_fixture.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/unt_formhistcli.h"
#include "shell/company_data.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>

namespace {

// The fixture gives customer 1 seven instalments, four paid and three open, plus two purchases.
// The paid ones have fixed 2026 dates, while the open ones are placed around the current date so
// that one is late, one is due and one is still to come on whatever day the test runs. The counts,
// sums and delays expected below all follow from these rows, so a changed row changes several
// tests.
class HistoricoTest : public qn::test::CustomerTest {
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        addCustomer(1, QStringLiteral("ANA"));
        addCustomer(2, QStringLiteral("OUTRA"));
        // Paid: 10 days late, on time, 4 days late (the last three by payment date).
        addInstalment(1, 1, 100, QDate(2026, 1, 10), QDate(2026, 1, 20), 110);
        addInstalment(2, 1, 100, QDate(2026, 2, 10), QDate(2026, 2, 10), 100);
        addInstalment(3, 1, 100, QDate(2026, 3, 10), QDate(2026, 3, 14), 104);
        addInstalment(4, 1, 100, QDate(2026, 4, 10), QDate(2026, 4, 8), 100);
        // Open: due yesterday, today, tomorrow.
        addInstalment(5, 1, 50, today.addDays(-1));
        addInstalment(6, 1, 60, today);
        addInstalment(7, 1, 70, today.addDays(1));
        // This row belongs to customer 2 and is due today. If the customer filter were lost, the
        // open total would read 1179 instead of 180.
        addInstalment(8, 2, 999, today);
        insertRow("PRODUTOS", {{"COD_PROD", 9}, {"NOME_PROD", QStringLiteral("CANETA")}});
        insertRow("VENDAS",
                  {{"AUTOCOD_VEN", 1},
                   {"N_PED_VEN", 11},
                   {"CODCLI_VEN", 1},
                   {"DATA_VEN", QDate(2026, 1, 5)},
                   {"VLR_TOTAL_VEN", 30.0}});
        insertRow("VENDAS",
                  {{"AUTOCOD_VEN", 2},
                   {"N_PED_VEN", 12},
                   {"CODCLI_VEN", 1},
                   {"DATA_VEN", QDate(2026, 2, 5)},
                   {"VLR_TOTAL_VEN", 20.0}});
        // Only purchase 11 gets an item. Purchase 12 stays without any, so the item list has to
        // change when the purchase shown changes.
        insertRow("VENDAS_DET",
                  {{"AUTOCOD_VD", 1},
                   {"COD_VD", 1},
                   {"CODPROD_VD", 9},
                   {"QT_VD", 3.0},
                   {"VLR_VD", 10.0},
                   {"DESCR_GRADE", QStringLiteral("AZUL")}});
        form = openWindow<TForm_histcli>();
        // The window compares due dates with its own `hoje`, so it is set to the same date the
        // instalments were built from.
        form->hoje = today;
    }
    const QDate today = QDate::currentDate();
    std::unique_ptr<TForm_histcli> form;
};

TEST_F(HistoricoTest, DaysLateCountToThePaymentOrWhileOpenToToday)
{
    db::ClientDataSet rows;
    rows.setConnection(&DM->CONEX);
    customers::openWith(rows,
                        {QStringLiteral("SELECT LANC_REC, ") + customers::daysLateColumn()
                             + QStringLiteral(" FROM RECEBER WHERE CODCLI_REC = 1 ORDER BY LANC_REC"),
                         {{QStringLiteral("HOJE"), today}}});
    // Paid 10 days late, on time, 4 days late, early; open due yesterday, today, tomorrow.
    const QVariantList expected = {10, {}, 4, {}, 1, {}, {}};
    // Stops the test before the loop indexes `expected` with a row that has no partner.
    ASSERT_EQ(rows.recordCount(), expected.size());
    // An empty entry in `expected` stands for a null delay, which is not the same as 0: instalment
    // 4, due 10 April and paid on the 8th, must give null. Other values are turned to int first so
    // that the column's numeric type does not matter.
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(rows.valueAt(r, 1).isNull() ? QVariant() : QVariant(rows.valueAt(r, 1).toInt()), expected[r])
            << "instalment " << r + 1;
}

TEST_F(HistoricoTest, LoadsTheListsTotalsAndDelays)
{
    form->ED_CODCLI->setText(QStringLiteral("1"));
    form->BTN_CONSULTARClick();
    EXPECT_EQ(form->LBL_NOMECLI->text(), QStringLiteral("ANA"));
    EXPECT_EQ(form->CDS_PAGTOS->recordCount(), 4);
    EXPECT_EQ(form->CDS_RECEBER->recordCount(), 3);
    ASSERT_EQ(form->CDS_COMPRAS->recordCount(), 2);
    // Newest purchase first; the items follow the purchase shown.
    EXPECT_EQ(form->CDS_COMPRAS->fieldByName(QStringLiteral("N_PED_VEN"))->asInteger(), 12);
    EXPECT_TRUE(form->CDS_DETCOMPRAS->isEmpty());
    // Moving to purchase 11 is enough to refill the item list; no further call is made.
    form->CDS_COMPRAS->next();
    ASSERT_EQ(form->CDS_DETCOMPRAS->recordCount(), 1);
    EXPECT_EQ(form->CDS_DETCOMPRAS->fieldByName(QStringLiteral("NOMEPROD_VD"))->asString(),
              QStringLiteral("CANETA AZUL"));

    db::ClientDataSet& pagos = *form->CDS_PAGTOS;
    pagos.first();
    EXPECT_EQ(pagos.fieldByName(QStringLiteral("ATRASO"))->asInteger(), 10);
    pagos.next();
    EXPECT_TRUE(pagos.fieldByName(QStringLiteral("ATRASO"))->isNull());
    // The sum of the instalment values, 4 x 100. The next total adds what was really paid: 110 +
    // 100 + 104 + 100 = 414.
    EXPECT_EQ(form->LBL_TOTALPAG->text(), QStringLiteral("R$ 400,00"));
    EXPECT_EQ(form->E_TOTALPAGO->text(), QStringLiteral("R$ 414,00"));
    // The three open instalments of customer 1: 50 + 60 + 70.
    EXPECT_EQ(form->E_TOTALRECEBER->text(), QStringLiteral("R$ 180,00"));
    // Instalments without delay count as zero days. Leaving out the nulls would give (10 + 4) / 2
    // = 7.
    EXPECT_EQ(form->LBL_MEDIA_ATRASO->text(), QStringLiteral("4 dias")); // (10+0+4+0)/4 = 3,5
    // The last three payments are those of 10 February, 14 March and 8 April, so 4 / 3 = 1.33 is
    // shown as 1.
    EXPECT_EQ(form->LBL_MEDIA_ATRASO3->text(), QStringLiteral("1 dias")); // (0+4+0)/3
}

TEST_F(HistoricoTest, InterestToDateAndColours)
{
    shell::company().tx_juros = 3;
    form->ED_CODCLI->setText(QStringLiteral("1"));
    form->BTN_CONSULTARClick();
    db::ClientDataSet& rows = *form->CDS_RECEBER;
    rows.last(); // due tomorrow
    form->JurosAteHoje();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não há juros para essa parcela, a mesma não está atrasada!"));
    rows.first(); // due yesterday
    // Thirty days on, the instalment due yesterday is 31 days late, so the interest message
    // replaces the refusal.
    form->hoje = today.addDays(30);
    form->JurosAteHoje();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Parcela: 1 -> Vencida em:")));
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("VALOR DO JUROS ATÉ HOJE...:R$ ")));
    // Put back before the colours are read: they are expected for yesterday, today and tomorrow,
    // and thirty days on all three would be overdue.
    form->hoje = today;

    // Reads the text colour of column 1 from the grid's model, whether the model hands out a brush
    // or a plain colour.
    const auto colour = [&](int row) {
        const QVariant v = form->DBGrid_receber->dataModel()->index(row, 1).data(Qt::ForegroundRole);
        return v.canConvert<QBrush>() ? v.value<QBrush>().color() : v.value<QColor>();
    };
    // The rows stand in due-date order: overdue is red, due today is dark green, and not yet due
    // is black.
    EXPECT_EQ(colour(0), QColor(Qt::red));
    EXPECT_EQ(colour(1), QColor(Qt::darkGreen));
    EXPECT_EQ(colour(2), QColor(Qt::black));
}

TEST_F(HistoricoTest, PrintsTheOpenInstalmentsPaymentsAndPurchases)
{
    form->ED_CODCLI->setText(QStringLiteral("1"));
    // The consult button is not pressed first: each print has to work from the customer code
    // alone.
    form->BTN_IMPRIMIR_RECEBERClick();
    form->BTN_IMPRIMIR_PAGOSClick();
    form->BTN_IMPRIMIRClick();
    EXPECT_EQ(
        printed,
        (QStringList{QStringLiteral("QRP_RECEBER"), QStringLiteral("QRP_PAGOS"), QStringLiteral("QRP_HISTCOMPRAS")}));
}

} // namespace
