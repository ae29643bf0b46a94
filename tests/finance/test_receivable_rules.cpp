// The arithmetic of the receivables windows as tables: the remainder's
// number, the shortfall and overpayment, sums of selected rows, the average
// delay and the colours.

#include "finance/receivable_rules.h"
#include "ledger/receivable_operations.h"
#include "shell/juros_ate_hoje.h"

#include <gtest/gtest.h>

namespace {

using base::Currency;

// Turns a literal into the fixed-point type, so the tables below compare Currency with Currency
// and not raw doubles.
Currency c(double v)
{
    return Currency::fromDouble(v);
}

// A number ending in a digit gains an A, and a final letter moves on to the next one, so "3" gives
// "3A" and "ENT" gives "ENF". After Z an A is appended: "3Z" becomes "3ZA". Outer spaces are
// dropped first. A result longer than three characters comes back empty, as "100" would need
// "100A" and "12Z" would need "12ZA".
TEST(RemainderNumber, FollowsTheLettersAndFitsThreeCharacters)
{
    const struct {
        const char* settled;
        const char* remainder;
    } cases[] = {
        {"3", "3A"},    {"3A", "3B"},  {"12B", "12C"}, {"10", "10A"}, {"10A", "10B"},
        {"ENT", "ENF"}, {"3Z", "3ZA"}, {" 7 ", "7A"},  {"100", ""},   {"12Z", ""},
    };
    for (const auto& t : cases)
        EXPECT_EQ(finance::remainderNumber(QString::fromUtf8(t.settled)), QString::fromUtf8(t.remainder)) << t.settled;
}

TEST(Shortfall, AmountsAndWordingOfTheDialog)
{
    // The amount due is valor plus juros and leaves the discount out; only the remainder subtracts
    // it. Second row: due 100, remainder 100 - 10 - 60 = 30. soJuros is expected when the payment
    // covers exactly the amount and leaves the interest: 105 - 100 = 5. Paying 90 leaves 15, a mix
    // of both, so the flag stays false.
    const struct {
        double valor, desconto, juros, pago;
        double devido, restante;
        bool comDesconto, soJuros;
    } cases[] = {
        {100, 0, 0, 60, 100, 40, false, false}, // plain shortfall
        {100, 10, 0, 60, 100, 30, true, false}, // with a discount
        {100, 0, 5, 100, 105, 5, false, true}, // paid the amount: the rest is the interest
        {100, 0, 5, 90, 105, 15, false, false}, {0.1, 0, 0.2, 0.1, 0.3, 0.2, false, true}, // exact in fixed point
    };
    for (const auto& t : cases) {
        const finance::ShortfallView v = finance::receivableShortfall(c(t.valor), c(t.desconto), c(t.juros), c(t.pago));
        EXPECT_EQ(v.devido, c(t.devido)) << t.valor << " " << t.pago;
        EXPECT_EQ(v.restante, c(t.restante)) << t.valor << " " << t.pago;
        EXPECT_EQ(v.comDesconto, t.comDesconto) << t.valor << " " << t.pago;
        EXPECT_EQ(v.soJuros, t.soJuros) << t.valor << " " << t.pago;
        EXPECT_EQ(v.pago, c(t.pago));
    }
    // The payable form takes no interest argument. The discount again lowers the remainder, 100 -
    // 10 - 60 = 30, and leaves the amount due at 100.
    const finance::ShortfallView pagar = finance::payableShortfall(c(100), c(10), c(60));
    EXPECT_EQ(pagar.devido, c(100));
    EXPECT_EQ(pagar.restante, c(30));
    EXPECT_TRUE(pagar.comDesconto);
}

TEST(Settlement, DifferenceAndOverpaymentTakenAsInterest)
{
    // The difference is what was paid minus (valor - desconto + juros). Here 95 - (100 - 10 + 5)
    // is zero; a negative result, as in the next check, means too little was paid.
    EXPECT_EQ(finance::paidDifference(c(100), c(10), c(5), c(95)), Currency());
    EXPECT_EQ(finance::paidDifference(c(100), c(0), c(0), c(60)), c(-40));
    // Paying more: the interest grows by the excess, so the total is what was paid.
    EXPECT_EQ(finance::interestForOverpayment(c(100), c(0), c(0), c(110)), c(10));
    // The result is the whole new interest, not just the excess: 5 already charged plus 110 - 105
    // = 5 makes 10.
    EXPECT_EQ(finance::interestForOverpayment(c(100), c(0), c(5), c(110)), c(10));
    // The excess is measured against the discounted amount: 100 paid against 90 due gives 10.
    EXPECT_EQ(finance::interestForOverpayment(c(100), c(10), c(0), c(100)), c(10));
    // An exact payment yields no value at all, and so does a short one, so callers must test the
    // optional before using it.
    EXPECT_FALSE(finance::interestForOverpayment(c(100), c(0), c(5), c(105)).has_value());
    EXPECT_FALSE(finance::interestForOverpayment(c(100), c(0), c(0), c(60)).has_value());
}

TEST(SelectedTotals, AddInFixedPoint)
{
    // Each add takes valor, desconto, juros and recebido as doubles and counts one row, which is
    // where the 2 in the heading comes from. As plain doubles such sums can drift, so the total is
    // compared as Currency.
    finance::SelectedTotals totals;
    totals.add(0.10, 0, 0, 0);
    totals.add(0.20, 0.01, 0.02, 0.29);
    EXPECT_EQ(totals.valor, c(0.30));
    const QString text = finance::selectedTotalsText(totals);
    EXPECT_TRUE(text.startsWith(QStringLiteral("******* Total referente a 2 duplicatas Selecionadas *******\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Campo VALOR =====>R$ 0,30\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Campo RECEBIDO ==>R$ 0,29")));
    // With no row selected the text is still built, with zero amounts.
    EXPECT_TRUE(finance::selectedTotalsText({}).contains(QStringLiteral("Campo DESCONTO ==>R$ 0,00")));
}

TEST(AverageDelay, AllRowsAndTheLastThreeOverThree)
{
    // The general average is 16 / 4 = 4. The second figure uses the last three entries, 0 + 4 + 2
    // = 6, over 3. The order of the list therefore matters.
    const finance::AverageDelay four = finance::averageDelay({10, 0, 4, 2});
    EXPECT_DOUBLE_EQ(four.media, 4);
    EXPECT_DOUBLE_EQ(four.ultimos3, 2);
    // Two rows: their sum divided by 3 all the same.
    const finance::AverageDelay two = finance::averageDelay({3, 4});
    // The sum is 7: over two rows it gives 3.5, and over the fixed divisor 3 it gives 2.333, which
    // is expected already rounded to two decimals.
    EXPECT_DOUBLE_EQ(two.media, 3.5);
    EXPECT_DOUBLE_EQ(two.ultimos3, 2.33);
    EXPECT_EQ(finance::averageDelayText(two),
              QStringLiteral("****** MÉDIA DE ATRASOS NOS PAGAMENTOS ******\n\n"
                             "Atraso Médio: 3,5 dias\n\nÚltimos 3 Meses: 2,33 dias"));
}

TEST(RowColour, ByDueAndPaymentDates)
{
    // The current day is passed as the third argument, so the result does not depend on the day
    // the tests run. An empty payment date means unpaid. A payment date outweighs an overdue one:
    // the same due date is Red when unpaid and Blue when paid.
    const QDate hoje(2026, 5, 10);
    EXPECT_EQ(finance::rowColour(hoje, {}, hoje), finance::RowColour::Green);
    EXPECT_EQ(finance::rowColour(hoje.addDays(-1), {}, hoje), finance::RowColour::Red);
    EXPECT_EQ(finance::rowColour(hoje.addDays(-1), hoje.addDays(-1), hoje), finance::RowColour::Blue);
    EXPECT_EQ(finance::rowColour(hoje.addDays(1), {}, hoje), finance::RowColour::Black);
}

TEST(CashTexts, KeepTheFixedZeroAndTheirLengths)
{
    // The zero before the instalment is literal text, not padding, so "10" prints as "010". The
    // customer code is padded to three digits, and the name is cut to 25 characters.
    EXPECT_EQ(ledger::settlementCashText(QStringLiteral("3"), 12, QStringLiteral("MARIA")),
              QStringLiteral("Recebi Parc. Nº 03  Cód.: 012 - MARIA"));
    EXPECT_EQ(ledger::settlementCashText(QStringLiteral("10"), 5, QString(30, u'X')),
              QStringLiteral("Recebi Parc. Nº 010  Cód.: 005 - ") + QString(25, u'X'));
    // This text has no added zero and cuts the name at 20 characters, which here leaves the
    // trailing space after SAURO.
    EXPECT_EQ(ledger::reversalCashText(QStringLiteral("55"), QStringLiteral("2"),
                                       QStringLiteral("JOAO DA SILVA SAURO BARBOSA")),
              QStringLiteral("Exclusão de Baixa. Ped.: 55 Parc.:2 - Cliente: JOAO DA SILVA SAURO "));
}

TEST(InterestPreview, NotOverdueAndOverdue)
{
    // Both calls use the same due date; the one with zero interest gets the message instead of the
    // amounts.
    EXPECT_EQ(shell::jurosAteHojeTexto(QStringLiteral("1"), QDate(2026, 1, 10), 100, 0),
              QStringLiteral("Não há juros para essa parcela, a mesma não está atrasada!"));
    // The total adds the interest passed in to the amount: 1000 + 12.50 = 1012.50.
    EXPECT_EQ(shell::jurosAteHojeTexto(QStringLiteral("2"), QDate(2026, 1, 10), 1000, 12.5),
              QStringLiteral("Parcela: 2 -> Vencida em:10/01/2026\n\nVALOR DO JUROS ATÉ HOJE...:R$ 12,50\n\n"
                             "TOTAL COM JUROS...........:R$ 1.012,50"));
}

} // namespace
