// What card sales bring in, month by month: the arithmetic on its own, then
// the card panel's lists over the tables.

#include "cheque_fixture.h"

#include "finance/card_panel.h"
#include "finance/card_receipts.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using qn::test::ChequeTest;

namespace {

base::Currency reais(const char* text)
{
    return base::Currency::fromDouble(QString::fromLatin1(text).toDouble());
}

} // namespace

TEST(CardReceipt, FeeNetLabelAndCreditDate)
{
    // The order of the three rates matters, and the cases show it: 3 % for credit in one payment
    // (200 gives 194), 2 % for each part of an instalment sale (100 gives 98), 1.5 % for debit
    // (100 gives 98.5).
    const finance::CardFees fees{3, 2, 1.5};
    // The first fields describe the sale, year and month are the month being asked about, and the
    // rest is the receipt expected in that month.
    struct Case {
        const char* what;
        QDate issued;
        const char* value;
        int instalments;
        bool debit;
        int year, month;
        const char* gross;
        const char* net;
        const char* label;
        QDate credited;
    };
    // Credit falls due month by month after the sale: sold on 8 November 2024 in 4, February is
    // the third month on, hence 3/4 and 400 / 4 = 100 gross. A sale on the 31st is credited on 30
    // March although March has 31 days, and on the last day of February. Debit comes in the next
    // day, so one of 30 April belongs to May. A count of 0 is handled as one payment, with the 3 %
    // rate: 50 gives 48.5.
    const Case cases[] = {
        {"credit in 3", {2025, 1, 10}, "300", 3, false, 2025, 2, "100", "98", "1/3", {2025, 2, 10}},
        {"third of 3", {2025, 1, 10}, "300", 3, false, 2025, 4, "100", "98", "3/3", {2025, 4, 10}},
        {"debit", {2025, 3, 15}, "100", 1, true, 2025, 3, "100", "98.5", "1/1", {2025, 3, 16}},
        {"credit in one payment", {2025, 3, 5}, "200", 1, false, 2025, 4, "200", "194", "1/1", {2025, 4, 5}},
        {"november to february", {2024, 11, 8}, "400", 4, false, 2025, 2, "100", "98", "3/4", {2025, 2, 8}},
        {"january to next march", {2024, 1, 20}, "1800", 18, false, 2025, 3, "100", "98", "14/18", {2025, 3, 20}},
        {"the 31st in march", {2025, 1, 31}, "300", 3, false, 2025, 3, "100", "98", "2/3", {2025, 3, 30}},
        {"the 31st in february", {2025, 1, 31}, "300", 3, false, 2025, 2, "100", "98", "1/3", {2025, 2, 28}},
        {"the 30th in a leap february", {2024, 1, 30}, "300", 3, false, 2024, 2, "100", "98", "1/3", {2024, 2, 29}},
        {"a debit on a month's last day", {2025, 4, 30}, "100", 1, true, 2025, 5, "100", "98.5", "1/1", {2025, 5, 1}},
        {"thirds in fixed point", {2025, 1, 10}, "100", 3, false, 2025, 2, "33.3333", "32.6666", "1/3", {2025, 2, 10}},
        {"no instalment count", {2025, 1, 10}, "50", 0, false, 2025, 2, "50", "48.5", "1/1", {2025, 2, 10}},
    };
    for (const Case& c : cases) {
        const finance::CardReceipt r =
            finance::cardReceipt({c.issued, reais(c.value), c.instalments, c.debit}, fees, c.year, c.month);
        // Amounts are compared for equality, not within a tolerance, so the case of thirds pins
        // the rounding to the fourth decimal: 33.3333 less 2 % is 32.6666.
        EXPECT_EQ(r.gross, reais(c.gross)) << c.what;
        EXPECT_EQ(r.net, reais(c.net)) << c.what << " " << r.net.format().toStdString();
        EXPECT_EQ(r.label, QString::fromLatin1(c.label)) << c.what;
        EXPECT_EQ(r.creditedOn, c.credited) << c.what;
    }
}

// Slips are placed on both sides of March 2025 so that each edge of the month is tested. The
// number at the end of each slip is its PED_VEND_CCART, by which the lists below identify it.
TEST_F(ChequeTest, TheReceivablesOfAMonthAreTheInstalmentsFallingInIt)
{
    // The rates follow the order of CardFees: credit in one payment, credit in instalments, debit.
    const qint64 visa = addCard(QStringLiteral("VISA"), 3, 2, 1.5);
    const qint64 elo = addCard(QStringLiteral("ELO"), 4, 4, 1);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 1, 10), 300, 3, QStringLiteral("C"), 11);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 1, 31), 600, 6, QStringLiteral("C"), 12);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 2, 20), 200, 1, QStringLiteral("C"), 13); // March
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2024, 12, 5), 100, 2, QStringLiteral("C"), 14); // ended in February
    addCardSlip(elo, QStringLiteral("ELO"), QDate(2025, 2, 1), 50, 2, QStringLiteral("C"), 15);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 2, 28), 100, 1, QStringLiteral("D"), 16); // 1 March
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 3, 31), 100, 1, QStringLiteral("D"), 17); // 1 April
    // With card code 0 there is no rate to look up. The slip must still be listed, and with no fee
    // taken: 70,00 gross and 70,00 net.
    addCardSlip(0, QStringLiteral("AVULSO"), QDate(2025, 2, 10), 70, 1, QStringLiteral("C"), 18); // no register

    auto window = cardWindow();
    finance::CardPanel& panel = *window->PANEL_CARTAO;
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(window->width(), 742);
    EXPECT_EQ(window->caption(), QStringLiteral("QUIRANOVA - CONTROLE DE CARTÕES DE CRÉDITOS"));
    panel.SPIN_ANO->setValue(2025);
    // The index counts from 0, so 2 is the third month.
    panel.CMB_MES->setCurrentIndex(2); // MARÇO
    // The type box has not been touched yet, and this first search leaves debit out: slip 16 is
    // credited on 1 March but appears only once "Débito" is chosen further down.
    panel.pesquisarRecebimentos();

    db::ClientDataSet& rows = *panel.CDS_CONSCARTAO;
    // One line per row: sale number, instalment, credit date, gross and net. Within VISA the order
    // 11, 13, 12 follows the days 10, 20 and 31 of the month, not the full sale dates, for slip 12
    // was sold in January and slip 13 in February.
    QStringList got;
    for (rows.first(); !rows.eof(); rows.next())
        got << rows.fieldByName(QStringLiteral("PED_VEND_CCART"))->asString() + QLatin1Char(' ')
                + rows.fieldByName(QStringLiteral("PARC"))->asString() + QLatin1Char(' ')
                + rows.fieldByName(QStringLiteral("Entra_em"))->asString() + QLatin1Char(' ')
                + rows.fieldByName(QStringLiteral("VLR_PARC_BRUTA"))->displayText() + QLatin1Char(' ')
                + rows.fieldByName(QStringLiteral("VlrLiquido"))->displayText();
    // By card, then by the sale's day.
    EXPECT_EQ(got,
              (QStringList{
                  QStringLiteral("18 1/1 10/03/2025 70,00 70,00"), QStringLiteral("15 1/2 01/03/2025 25,00 24,00"),
                  QStringLiteral("11 2/3 10/03/2025 100,00 98,00"), QStringLiteral("13 1/1 20/03/2025 200,00 194,00"),
                  QStringLiteral("12 2/6 30/03/2025 100,00 98,00")}));
    // The total sums the net column: 70 + 24 + 98 + 194 + 98 = 484.
    EXPECT_EQ(panel.LBL_TOTALLIQ->text(), QStringLiteral("R$ 484,00"));

    panel.CMB_TIPO->setCurrentText(QStringLiteral("Débito"));
    panel.pesquisarRecebimentos();
    // ASSERT, because the next lines read the current row and would mean nothing on an empty list.
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("PED_VEND_CCART"))->asInt64(), 16);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Entra_em"))->asDate(), QDate(2025, 3, 1));
    EXPECT_EQ(panel.LBL_TOTALLIQ->text(), QStringLiteral("R$ 98,50"));

    panel.CMB_TIPO->setCurrentText(QStringLiteral("Crédito"));
    // Type and card filter together: slip 15 alone is left, 25 less ELO's 4 %, which is 24.
    panel.CMB_CARTAO->setCurrentText(QStringLiteral("ELO"));
    panel.pesquisarRecebimentos();
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(panel.LBL_TOTALLIQ->text(), QStringLiteral("R$ 24,00"));
}

// This list goes by the month of the sale, not of the credit, and shows credit and debit together:
// 100 + 50 = 150 for March, while the 70 of 1 April stays out.
TEST_F(ChequeTest, CardSalesOfAMonthAreIncludedAndDeleted)
{
    const qint64 visa = addCard(QStringLiteral("VISA"), 3, 2, 1.5);
    // Registered second, so the sale saved further down is expected to carry COD_CART 2.
    addCard(QStringLiteral("ELO"), 4, 4, 1);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 3, 3), 100, 2, QStringLiteral("C"), 1);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 3, 9), 50, 1, QStringLiteral("D"), 2);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 4, 1), 70, 1, QStringLiteral("D"), 3);
    auto window = cardWindow();
    finance::CardPanel& panel = *window->PANEL_CARTAO;
    panel.SPIN_ANOVENDAS->setValue(2025);
    panel.CMB_MESVENDAS->setCurrentIndex(2);
    panel.pesquisarVendas();
    // The sales list lives in the data module's dataset, not in one of the panel's own, so the row
    // located here is the one the panel's delete acts on.
    db::ClientDataSet& sales = *dm->CDS_CARTAO;
    EXPECT_EQ(sales.recordCount(), 2);
    EXPECT_EQ(panel.LBL_TOTALVENDAS->text(), QStringLiteral("R$ 150,00"));

    // A sale typed into the inclusion panel.
    panel.BTN_INCLUIRClick();
    EXPECT_TRUE(panel.Panel_incluir->isVisible());
    // Saving with no card chosen must stop at the message; the panel stays open and is filled in
    // next.
    panel.BTN_SALVARCARTAOClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Escolha o Cartão!"));
    panel.ED_PEDIDO->setText(QStringLiteral("90"));
    panel.ED_PROPRIETARIO->setText(QStringLiteral("DORA"));
    panel.CMB_ESCOLHACARTAO->setCurrentText(QStringLiteral("ELO"));
    // "DB" stands in the instalment box but sets two columns: the row is stored with TIPO_CCART D
    // and N_PARC_CCART 1.
    panel.CMB_NPARC->setCurrentText(QStringLiteral("DB"));
    panel.ED_VALOR->setValue(40);
    panel.ED_EMISSAO->setDate(QDate(2025, 3, 20));
    panel.BTN_SALVARCARTAOClick();
    EXPECT_FALSE(panel.Panel_incluir->isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT PROPRI_CCART || '|' || NOMECAR_CCART || '|' || TIPO_CCART || '|' ||"
                                  " N_PARC_CCART || '|' || COD_CART FROM CTL_CARTAO WHERE PED_VEND_CCART = 90")),
              QStringLiteral("DORA|ELO|D|1|2"));
    // No new search is made here: saving must refresh both the list and its total, 150 + 40 = 190.
    EXPECT_EQ(sales.recordCount(), 3);
    EXPECT_EQ(panel.LBL_TOTALVENDAS->text(), QStringLiteral("R$ 190,00"));

    // One row.
    ASSERT_TRUE(sales.locate(QStringLiteral("PED_VEND_CCART"), 2));
    // The answer is queued before the click, since the confirmation is asked while the click
    // handler runs.
    responder->answers({ui::Answer::Yes});
    panel.ExcluirRegistroClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Registro excluído com sucesso!"));
    EXPECT_EQ(sales.recordCount(), 2);

    // Every row listed, all or none.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_CARTAO 'recusado'"));
    // The trigger refuses sale 90 alone, so deleting March's rows can succeed for sale 1 and then
    // fail. All three rows must still be there afterwards, which shows that the deletions share
    // one transaction.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_CARTAO FOR CTL_CARTAO BEFORE DELETE AS BEGIN"
                        " IF (OLD.PED_VEND_CCART = 90) THEN EXCEPTION E_TESTE_CARTAO; END"));
    responder->answers({ui::Answer::Yes});
    panel.ExcluirTodosDoMesClick();
    EXPECT_EQ(rowCount("CTL_CARTAO"), 3);
    exec(QStringLiteral("DROP TRIGGER T_TESTE_CARTAO"));
    responder->answers({ui::Answer::Yes});
    panel.ExcluirTodosDoMesClick();
    // The last message is still the question itself, so a completed deletion of the month adds no
    // message of its own.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("DESEJA EXCLUIR TODOS OS REGISTRO?"));
    EXPECT_EQ(rowCount("CTL_CARTAO"), 1); // April's stays
    EXPECT_EQ(sales.recordCount(), 0);
}
