/*
 * Checks the purchase arithmetic without a database or window: final unit costs, receipt totals,
 * instalments, and the text forms of numbers and costs. Expected values are worked out by hand, so
 * they fix where rounding happens as well as the formula.
 */
#include "purchasing/entry_text.h"
#include "purchasing/purchase_math.h"

#include <gtest/gtest.h>

using namespace purchasing;

// Cost is followed by the IPI, freight and other percentages. With the flag set, freight is taken
// on cost plus IPI: 5 % of 11,00 is 0,55, against 0,50 on the plain cost.
TEST(PurchaseMath, ReceiptFinalCost)
{
    struct Case {
        double c, i, f, o;
        bool onBase;
        double ipi, freight, final;
    };
    const Case cases[] = {
        {10.00, 10, 5, 2, true, 1.00, 0.55, 11.75},
        {10.00, 10, 5, 2, false, 1.00, 0.50, 11.70},
        {10.00, 0, 0, 0, false, 0, 0, 10.00},
        {3.33, 0, 0, 10, false, 0, 0, 3.66}, // 3.663 rounds half away from zero to 2 places
    };
    for (const Case& k : cases) {
        const ReceiptLineCost r = receiptFinalCost(k.c, k.i, k.f, k.o, k.onBase);
        EXPECT_TRUE(r.changed);
        EXPECT_NEAR(r.ipiValue, k.ipi, 1e-9);
        EXPECT_NEAR(r.freightValue, k.freight, 1e-9);
        EXPECT_DOUBLE_EQ(r.finalCost, k.final);
    }
    EXPECT_FALSE(receiptFinalCost(0, 10, 5, 2, true).changed); // a typed final cost stays
}

// Orders have no choice of base: 10 + 1 + 0,50 + 0,20.
TEST(PurchaseMath, OrderFinalCostTakesEveryExtraOnThePlainCost)
{
    const OrderLineCost r = orderFinalCost(10.00, 10, 5, 2);
    EXPECT_DOUBLE_EQ(r.freightValue, 0.5);
    EXPECT_DOUBLE_EQ(r.finalCost, 11.70);
}

TEST(PurchaseMath, ReceiptTotalsCountOtherCostsOncePerItem)
{
    // two items of quantity 3, 10 % other costs on 5.00: 0.50 per item, 1.00 in all
    const auto t = receiptTotals({{3, 5.00, 5.50, 0, 0, 10}, {3, 5.00, 5.50, 0, 0, 10}});
    EXPECT_DOUBLE_EQ(t.otherCosts, 1.00);
    EXPECT_DOUBLE_EQ(t.products, 30.00);
    EXPECT_DOUBLE_EQ(t.finalCost, 33.00);
    // IPI per unit is rounded before it is multiplied by the quantity
    const auto withIpi = receiptTotals({{3, 3.33, 3.66, 10, 0, 0}});
    // 10 % of 3,33 is rounded to 0,33 and then tripled to 0,99; rounding last would give 1,00.
    EXPECT_DOUBLE_EQ(withIpi.ipi, 3 * 0.33);
    EXPECT_NEAR(withIpi.note(), 9.99 + 0.99, 1e-9);
}

TEST(PurchaseMath, OrderAnalysisInstalmentsAndNumber)
{
    const OrderInstalments r = orderInstalments(300.00, 30.00, 3);
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.withFreight, 100.00);
    // Freight comes off before dividing: (300 - 30) / 3.
    EXPECT_DOUBLE_EQ(r.withoutFreight, 90.00);
    // Zero instalments must be flagged, not divided by.
    EXPECT_FALSE(orderInstalments(300, 30, 0).ok);
    const std::pair<QString, QString> numbers[] = {{"12", "0012"}, {"", "0000"}, {"7", "0007"}, {"12345", "12345"}};
    for (const auto& [typed, stored] : numbers)
        EXPECT_EQ(orderNumberText(typed), stored) << typed.toStdString();
}

TEST(PurchaseMath, PlanAmounts)
{
    const PlanAmounts three = planAmounts(100.00, 3);
    EXPECT_DOUBLE_EQ(three.first, 33.33);
    EXPECT_DOUBLE_EQ(three.others, 33.33);
    // The rest is shared again after the first is changed: 66,66 over 2.
    EXPECT_DOUBLE_EQ(othersAfterFirst(100.00, 33.34, 3), 33.33);
    const PlanAmounts one = planAmounts(100.00, 1);
    EXPECT_DOUBLE_EQ(one.first, 100.00);
    EXPECT_DOUBLE_EQ(one.others, 0);
    // With one instalment there are no others, whatever the first is.
    EXPECT_DOUBLE_EQ(othersAfterFirst(100.00, 40, 1), 0);
}

// Costs are written as money, their third decimal kept when there is one.
TEST(PurchaseMath, CostsAreWrittenAsMoney)
{
    const std::pair<double, const char*> cases[] = {
        {250, "250,00"}, {50, "50,00"}, {0.125, "0,125"}, {1234.5, "1.234,50"}, {102.5, "102,50"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(costText(value), QString::fromUtf8(text)) << value;
}
