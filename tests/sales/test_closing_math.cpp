/*
 * Checks the arithmetic of closing a sale through plain function calls, without a window or a
 * database. It covers how a total is split, when instalments and cheques fall due, what counts as
 * cash and which plans are refused. Many tests walk a table of cases and print the case that
 * failed. The last test also chains two steps: the rows that instalmentPlan produces go on to
 * planRefusal, which must accept them.
 */
#include "sales/closing_math.h"

#include "ledger/instalment_plan.h"
#include "platform/base/money.h"

#include <gtest/gtest.h>

using namespace closing;
using ledger::kMonthly;

namespace {
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}
// Keeps only the due dates, so one comparison covers their number, order and values. An entry row
// would be included.
std::vector<QDate> dues(const std::vector<Instalment>& rows)
{
    std::vector<QDate> out;
    for (const auto& r : rows)
        out.push_back(r.due);
    return out;
}
} // namespace

TEST(ClosingMath, InstalmentValuesPutTheRemainderOnTheFirst)
{
    struct Case {
        double total, entry;
        int n;
        double first, others;
    };
    // The first instalment takes whatever rounding leaves, which can make it the smaller one.
    // 100.00 in 7 gives 14.29 each; six of them are 85.74, so the first is 14.26. For 0.05 in 2,
    // the half of 0.025 becomes 0.02 and the first takes 0.03.
    const Case cases[] = {
        {100.00, 0, 3, 33.34, 33.33},   {100.00, 10.00, 3, 30.00, 30.00},
        {100.00, 0, 7, 14.26, 14.29},   {0.05, 0, 2, 0.03, 0.02}, // 0.025 ties to even
        {250.00, 0, 1, 250.00, 250.00},
    };
    for (const auto& c : cases) {
        const auto v = instalmentValues(c.total, c.entry, c.n);
        EXPECT_NEAR(v.first, c.first, 1e-9) << c.total << "/" << c.n;
        EXPECT_NEAR(v.others, c.others, 1e-9) << c.total << "/" << c.n;
        // Entry and instalments must add up to the total exactly, so both sides are compared as
        // raw Currency integers and not within a tolerance. With entry: 10 + 30 + 2 x 30 = 100.
        EXPECT_EQ(base::Currency::fromDouble(c.entry + v.first + (c.n - 1) * v.others).raw(),
                  base::Currency::fromDouble(c.total).raw());
    }
}

TEST(ClosingMath, TypedFirstInstalmentSpreadsTheRestAndOneInstalmentTakesItAll)
{
    // 100 less the entry of 10 and the typed 30 leaves 60, which is 20 for each of the other
    // three.
    auto v = typedFirstInstalment(100.00, 10.00, 30.00, 4);
    EXPECT_NEAR(v.first, 30.00, 1e-9);
    EXPECT_NEAR(v.others, 20.00, 1e-9);
    // With a single instalment the typed 30 gives way to the full 90 that remains after the entry.
    v = typedFirstInstalment(100.00, 10.00, 30.00, 1);
    EXPECT_NEAR(v.first, 90.00, 1e-9);
    EXPECT_EQ(v.others, 0);
}

TEST(ClosingMath, FirstDueDate)
{
    struct Case {
        QDate sale;
        QString interval;
        QDate due;
        // In these cases it is true only when a sale in late January falls due on the last day of
        // February, even if the day did not change, as from 28 January 2025. Going from 31 March
        // to 30 April is shortened too, but not flagged.
        bool adjusted;
    };
    // Monthly intervals keep the day or fall back to the month's last one. Intervals in days are
    // counted exactly: 26 February 2025 plus 7 is 5 March, and 1 February plus 30 is 3 March.
    const Case cases[] = {
        {d(2025, 1, 15), kMonthly, d(2025, 2, 15), false},
        {d(2025, 3, 31), kMonthly, d(2025, 4, 30), false},
        {d(2025, 12, 20), kMonthly, d(2026, 1, 20), false},
        {d(2025, 1, 31), kMonthly, d(2025, 2, 28), true},
        {d(2025, 1, 28), kMonthly, d(2025, 2, 28), true},
        {d(2024, 1, 30), kMonthly, d(2024, 2, 29), true},
        {d(2024, 1, 27), kMonthly, d(2024, 2, 27), false},
        {d(2025, 5, 31), kMonthly, d(2025, 6, 30), false},
        {d(2025, 8, 31), kMonthly, d(2025, 9, 30), false},
        {d(2025, 7, 31), kMonthly, d(2025, 8, 31), false},
        {d(2025, 2, 26), QStringLiteral("07 DIAS"), d(2025, 3, 5), false},
        {d(2025, 2, 1), QStringLiteral("30 DIAS"), d(2025, 3, 3), false},
    };
    for (const auto& c : cases) {
        const auto due = firstDueDate(c.sale, c.interval);
        EXPECT_EQ(due.date, c.due) << c.sale.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(due.adjusted, c.adjusted) << c.sale.toString(Qt::ISODate).toStdString();
    }
}

TEST(ClosingMath, MonthlyPlanClampsShortMonthsAndCrossesTheYear)
{
    // PlanInput is filled by position: sale date, entry, first value, other values, count, first
    // due date, interval and adjusted day.
    PlanInput in{d(2025, 3, 1), 0, 25, 25, 4, d(2025, 3, 31), kMonthly, {}};
    // Each date is counted from the first due date, not from the one before. Otherwise the step to
    // 30 April would pull the May date down to the 30th as well.
    EXPECT_EQ(dues(instalmentPlan(in)),
              (std::vector<QDate>{d(2025, 3, 31), d(2025, 4, 30), d(2025, 5, 31), d(2025, 6, 30)}));
    in.firstDue = d(2025, 11, 30);
    in.count = 4;
    EXPECT_EQ(dues(instalmentPlan(in)),
              (std::vector<QDate>{d(2025, 11, 30), d(2025, 12, 30), d(2026, 1, 30), d(2026, 2, 28)}));
    // End of February, kept and moved to the 30th from the second month on.
    in = PlanInput{d(2025, 1, 31), 0, 25, 25, 4, d(2025, 2, 28), kMonthly, {}};
    EXPECT_EQ(dues(instalmentPlan(in)),
              (std::vector<QDate>{d(2025, 2, 28), d(2025, 3, 28), d(2025, 4, 28), d(2025, 5, 28)}));
    // The adjusted date supplies the day from the second instalment on, while the first stays on
    // 28 February. Without it, as above, the whole plan stays on the 28th.
    in.adjustedDay = d(2025, 3, 30);
    EXPECT_EQ(dues(instalmentPlan(in)),
              (std::vector<QDate>{d(2025, 2, 28), d(2025, 3, 30), d(2025, 4, 30), d(2025, 5, 30)}));
}

TEST(ClosingMath, PlanWithEntryAndDayStep)
{
    PlanInput in{d(2025, 6, 2), 10.00, 30.00, 30.00, 7, d(2025, 6, 6), QStringLiteral("07 DIAS"), {}};
    const auto rows = instalmentPlan(in);
    // The entry takes a row of its own in front of the seven instalments.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].number, QStringLiteral("ENT"));
    EXPECT_EQ(rows[0].due, d(2025, 6, 2));
    // The entry is due and paid on the day of the sale. The instalments below carry an invalid
    // paid date, which stands for unpaid.
    EXPECT_EQ(rows[0].paid, d(2025, 6, 2));
    EXPECT_EQ(rows[0].description, QStringLiteral("VENDA DE PRODUTOS"));
    // Row 0 is the entry, so index and instalment number coincide. Instalment 7 falls 42 days
    // after 6 June, on 18 July, a Friday like the others.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(rows[k].number, QString::number(k));
        EXPECT_EQ(rows[k].due, d(2025, 6, 6).addDays(7 * (k - 1)));
        EXPECT_EQ(rows[k].due.dayOfWeek(), 5);
        EXPECT_FALSE(rows[k].paid.isValid());
    }
}

TEST(ClosingMath, ChequePlan)
{
    auto rows = chequePlan(d(2025, 1, 31), 3, kMonthly, 100.00, 501);
    ASSERT_EQ(rows.size(), 3u);
    // The first cheque is due on the start date itself. The third returns to the 31st after
    // February's 28th, so these dates too are counted from the start.
    EXPECT_EQ(rows[0].due, d(2025, 1, 31));
    EXPECT_EQ(rows[1].due, d(2025, 2, 28));
    EXPECT_EQ(rows[2].due, d(2025, 3, 31));
    EXPECT_EQ(rows[2].number, QStringLiteral("503"));
    // The cheque value is the plain quotient, not rounded to cents.
    EXPECT_DOUBLE_EQ(rows[1].value, 100.00 / 3);
    rows = chequePlan(d(2025, 1, 10), 1, QString(), 80.00, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].due, d(2025, 1, 10));
    EXPECT_EQ(rows[0].number, QStringLiteral("0"));
    rows = chequePlan(d(2025, 1, 10), 2, QStringLiteral("15 DIAS"), 80.00, 0);
    EXPECT_EQ(rows[1].due, d(2025, 1, 25));
    // A starting number of 0 is not counted up: the second cheque has 0 as well.
    EXPECT_EQ(rows[1].number, QStringLiteral("0"));
    // The leading zeros typed stay.
    rows = chequePlan(d(2025, 1, 10), 3, kMonthly, 90.00, 98, 6);
    EXPECT_EQ(rows[0].number, QStringLiteral("000098"));
    // The last argument is the width, here six digits. Counting up from 98 to 100 uses one of the
    // zeros and the width stays.
    EXPECT_EQ(rows[2].number, QStringLiteral("000100"));
}

TEST(ClosingMath, RotatingDueDate)
{
    struct Case {
        QDate sale;
        int day;
        QDate due;
    };
    // The due day must come after the day of the sale to fall in the same month: a sale on 10
    // March with day 10 is due on 10 April. Day 31 becomes the last day of a shorter month, such
    // as 30 April.
    const Case cases[] = {
        {d(2025, 3, 5), 10, d(2025, 3, 10)}, {d(2025, 3, 10), 10, d(2025, 4, 10)}, {d(2025, 3, 12), 10, d(2025, 4, 10)},
        {d(2025, 12, 20), 5, d(2026, 1, 5)}, {d(2025, 1, 31), 31, d(2025, 2, 28)}, {d(2025, 4, 2), 31, d(2025, 4, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rotatingDueDate(c.sale, c.day), c.due) << c.sale.toString(Qt::ISODate).toStdString();
}

TEST(ClosingMath, CashSharesOfSplitPayments)
{
    // The 10 in money and the 20 on the card both count as cash here.
    auto s = crediarioCash(PartOne::Card, false, 10, 20, 0, 0, true);
    EXPECT_EQ(s.especie, QStringLiteral("Din/Cart"));
    EXPECT_EQ(base::Currency::fromDouble(s.caixa).raw(), base::Currency::fromDouble(30).raw());
    // With the last argument false the card's 20 stays out of the cash, and with nothing else paid
    // the label is empty.
    s = crediarioCash(PartOne::Card, false, 0, 20, 0, 0, false);
    EXPECT_EQ(s.caixa, 0);
    EXPECT_TRUE(s.especie.isEmpty());
    s = crediarioCash(PartOne::Cheque, true, 0, 20, 5, 0, true);
    EXPECT_EQ(s.especie, QStringLiteral("Chq/Cred"));
    EXPECT_EQ(s.cheques, 20);
    // Only the second argument and the 5 differ from the call before, yet the label is spelled
    // differently. Both spellings are expected literally.
    s = crediarioCash(PartOne::Cheque, false, 0, 20, 0, 0, true);
    EXPECT_EQ(s.especie, QStringLiteral("Cheq/cred"));
    s = crediarioCash(PartOne::None, false, 7, 0, 0, 0, true);
    EXPECT_EQ(s.especie, QStringLiteral("Din"));
    EXPECT_EQ(s.caixa, 7);

    s = multipleCash(true, 10.10, true, 20.20, 30.30, 0.01, 0, true);
    EXPECT_EQ(s.especie, QStringLiteral("Din/chq/cart"));
    // 10.10 + 20.20 + 30.30 + 0.01 is 60.61, and Currency stores it in ten-thousandths as 606100.
    EXPECT_EQ(base::Currency::fromDouble(s.caixa).raw(), 606100);
    s = multipleCash(true, 0, false, 20, 0, 0, 0, true);
    EXPECT_EQ(s.caixa, 0);
    EXPECT_EQ(s.cheques, 20);
    s = multipleCash(false, 0, true, 50, 150, 0, 0, true);
    EXPECT_EQ(s.especie, QStringLiteral("Cartão"));
    EXPECT_EQ(base::Currency::fromDouble(s.caixa).raw(), base::Currency::fromDouble(200).raw());
    // With the last argument false the 50 and 150 are left out, and only the 5 in money remains.
    s = multipleCash(false, 5, true, 50, 150, 0, 0, false);
    EXPECT_EQ(s.especie, QStringLiteral("Din"));
    EXPECT_EQ(s.caixa, 5);
}

// The crediário plan's limits: a first instalment between 0,01 and what is
// financed less 0,01 for each further one; a plan concluded only when it adds
// up to the entry and the financed amount with no instalment of zero or less.
TEST(ClosingMath, CrediarioPlanLimits)
{
    struct FirstCase {
        double financed, first;
        int n;
        bool refused;
    };
    // The upper limit is the financed amount less 0.01 for each further instalment: 100.00 in 3
    // allows 99.98 and refuses 99.99. A single instalment may take the full 100.00.
    const FirstCase firsts[] = {
        {100.00, 33.34, 3, false},         {100.00, 99.98, 3, false}, // leaves 0,01 for each other
        {100.00, 99.99, 3, true},          {100.00, 0.01, 3, false},   {100.00, 0.00, 3, true},
        {100.00, -5.00, 3, true},          {100.00, 100.00, 1, false}, {100.00, 100.01, 1, true},
        {1000.00, 1701202720.00, 3, true}, // a date typed into the wrong field
    };
    for (const auto& c : firsts)
        EXPECT_EQ(firstInstalmentRefusal(c.financed, c.first, c.n).isEmpty(), !c.refused)
            << c.financed << " " << c.first << "/" << c.n;
    EXPECT_EQ(firstInstalmentRefusal(100.00, 120.00, 3),
              QStringLiteral("A 1ª parcela deve ficar entre R$ 0,01 e R$ 99,98 (o valor a parcelar é R$ 100,00)."));

    // Sets only number and value; the remaining fields keep their defaults.
    const auto row = [](const char* number, double value) { return Instalment{QString::fromLatin1(number), value}; };
    struct PlanCase {
        double total, entry;
        std::vector<Instalment> plan;
        const char* refusal; // start of the refusal; nullptr: concluded
    };
    // An entry row alone does not count as an instalment. The plan with the huge values does add
    // up to 1000.00, so only the check on each value catches it. The plan with entry 20.00 adds up
    // to 100.00 as well, but its entry row says 10.00 and it is refused.
    const PlanCase plans[] = {
        {100.00, 0, {row("1", 33.34), row("2", 33.33), row("3", 33.33)}, nullptr},
        {100.00, 10.00, {row("ENT", 10.00), row("1", 45.00), row("2", 45.00)}, nullptr},
        {100.00, 0, {}, "Não há parcelas geradas..."},
        {100.00, 10.00, {row("ENT", 10.00)}, "Não há parcelas geradas..."},
        {1000.00, 0, {row("1", 1701202720.00), row("2", -850601330.00), row("3", -850600390.00)}, "A parcela 2"},
        {100.00, 0, {row("1", 100.00), row("2", 0.00)}, "A parcela 2 está com valor R$ 0,00"},
        {100.00, 0, {row("1", 33.33), row("2", 33.33), row("3", 33.33)}, "As parcelas geradas somam R$ 99,99"},
        {100.00, 20.00, {row("ENT", 10.00), row("1", 45.00), row("2", 45.00)}, "As parcelas geradas somam"},
        {100.00, 10.00, {row("1", 45.00), row("2", 45.00)}, "As parcelas geradas somam"}, // entry typed later
    };
    for (const auto& c : plans) {
        const QString refusal = planRefusal(c.total, c.entry, c.plan);
        if (!c.refusal)
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }

    // A typed first instalment leaves the others rounded: the last takes the cents.
    PlanInput in{d(2025, 6, 2), 0, 30.00, 23.33, 4, d(2025, 7, 2), kMonthly, {}, 100.00};
    const auto rows = instalmentPlan(in);
    ASSERT_EQ(rows.size(), 4u);
    // 30.00 + 3 x 23.33 is 99.99. The total of 100.00 at the end of PlanInput lets the last
    // instalment become 23.34; a sum of 99.99 would be refused, as in the table above.
    EXPECT_NEAR(rows[3].value, 23.34, 1e-9);
    EXPECT_TRUE(planRefusal(100.00, 0, rows).isEmpty());
}
