// The arithmetic of the product register without its window: final cost,
// prices and margins, the price-update key, stock adjustment, internal bar
// codes, proposed subclass codes and the tax-code import's code text.

#include "registers/products/product_prices.h"
#include "registers/products/subclass_letters.h"
#include "registers/products/trib_import.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

using namespace prices;

TEST(ProductPrices, FinalCostFollowsTheCostBlock)
{
    struct Case {
        const char* name;
        CostBlock block;
        std::optional<double> expected;
    };
    // Worked through the first row: IPI is 10% of 100 = 10.00, freight is 5% of 110 = 5.50 and the
    // other charges are 2% of 100 = 2.00, so 117.50. In the last row 10.25 + 1.025 = 11.275 is
    // rounded once, to 11.28; rounding the 1.025 to 1.02 first would give 11.27.
    const Case cases[] = {
        {"example: IPI 10, freight 5 on cost+IPI, other 2", {100.00, 10, 5, true, 2}, 117.50},
        {"freight on cost only", {100.00, 10, 5, false, 2}, 117.00},
        {"every percentage empty", {100.00, 0, 0, false, 0}, 100.00},
        {"zero cost computes nothing", {0, 10, 5, true, 2}, std::nullopt},
        {"half cent goes to the even cent", {10.25, 0, 0, false, 10}, 11.28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = finalCost(c.block);
        // An ASSERT leaves the whole test on a mismatch, so the dereference of the expected value
        // below is reached only when both sides hold one.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result)
            EXPECT_DOUBLE_EQ(result->finalCost, *c.expected);
    }
    const auto example = finalCost({100.00, 10, 5, true, 2});
    EXPECT_DOUBLE_EQ(example->ipiAmount, 10.00);
    EXPECT_DOUBLE_EQ(example->freightAmount, 5.50);
}

TEST(ProductPrices, RetailChainOfTheExample)
{
    // 117.50 x 1.40 = 164.50, and 4% off that is 157.92.
    const double term = termFromMargin(117.50, 40);
    EXPECT_DOUBLE_EQ(term, 164.50);
    EXPECT_DOUBLE_EQ(cashFromDiscount(term, 4), 157.92);
    const auto discount = discountFromCash(150.00, term);
    ASSERT_TRUE(discount);
    EXPECT_NEAR(*discount, 8.8146, 0.00005);
    // At 8.81 the cash price would come back as 150.01 instead of the 150.00 the operator typed.
    EXPECT_NE(*discount, R2(*discount)) << "the derived discount is stored unrounded";

    // The margin is measured on the cost, not on the price: 47.00 / 117.50 = 40%.
    EXPECT_DOUBLE_EQ(*marginFromTerm(164.50, 117.50), 40.00);
    EXPECT_LT(*marginFromTerm(100.00, 117.50), 0) << "a term price under the cost gives a negative margin";
    EXPECT_FALSE(marginFromTerm(164.50, 0)) << "no margin from a zero final cost";
    EXPECT_FALSE(discountFromCash(10, 0)) << "no discount from a zero term price";
    EXPECT_DOUBLE_EQ(cashFromDiscount(164.50, 100), 0.0) << "a full discount gives a zero cash price";
}

TEST(ProductPrices, PriceUpdateKeyTakesTheFinalCostAtFourDecimals)
{
    // The cost becomes 117.5000 before the margin and the discount are applied. A zero cost gives
    // two zero prices, unlike finalCost, which gives no result.
    const RetailPrices p = updateFromIndexes(117.50004, 40, 4);
    EXPECT_DOUBLE_EQ(p.term, 164.50);
    EXPECT_DOUBLE_EQ(p.cash, 157.92);
    const RetailPrices zero = updateFromIndexes(0, 40, 4);
    EXPECT_DOUBLE_EQ(zero.term, 0);
    EXPECT_DOUBLE_EQ(zero.cash, 0);
}

TEST(ProductPrices, StockAdjustment)
{
    EXPECT_FALSE(adjustedStock(2, 3, false)) << "subtracting more than the stock is refused";
    // Taking out exactly what is there is allowed; the refusal starts below zero.
    EXPECT_DOUBLE_EQ(*adjustedStock(2, 2, false), 0);
    EXPECT_DOUBLE_EQ(*adjustedStock(2, 3, true), 5);
}

TEST(ProductPrices, InternalBarcode)
{
    // The number is 789001, the product code padded to six digits, then the EAN-13 check digit.
    // For code 1 the weighted sum is 16 + 3 x 10 = 46, and 4 more reach the next multiple of ten.
    EXPECT_EQ(internalBarcode(1), QStringLiteral("7890010000014"));
    EXPECT_EQ(internalBarcode(123456), QStringLiteral("7890011234562"));
    EXPECT_EQ(internalBarcode(0), QString());
    EXPECT_EQ(internalBarcode(1000000), QString()) << "seven digits do not fit the internal code";
}

TEST(SubclassLetters, FirstFreeLetterOfTheClass)
{
    // Builds the first count codes of class 5, so used(3) is 5A, 5B, 5C.
    const auto used = [](int count) {
        QStringList codes;
        for (int i = 0; i < count; ++i)
            codes << QStringLiteral("5") + QChar('A' + i);
        return codes;
    };
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), {}), QStringLiteral("5A"));
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), used(11)), QStringLiteral("5L"));
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), used(15)), QStringLiteral("5P"));
    // P is the last letter offered. With A to P all taken the bare class code comes back, with no
    // letter added.
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), used(16)), QStringLiteral("5"));
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), {QStringLiteral("5A"), QStringLiteral("5C")}),
              QStringLiteral("5B"))
        << "a deleted subclass's letter is offered again, not a letter in use";
    // Codes in use are compared without regard to case: 5b leaves A free, while 5a in the next
    // line blocks it.
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), {QStringLiteral("5b")}), QStringLiteral("5A"));
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("5"), {QStringLiteral("5a")}), QStringLiteral("5B"));
    // The code column holds three characters.
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("99"), {QStringLiteral("99A")}), QStringLiteral("99B"));
    // A class code of three characters leaves no room for a letter, so nothing is proposed.
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("100"), {}), QString());
    EXPECT_EQ(subclass::proposedCode(QStringLiteral("1000"), {}), QString());
}

TEST(TaxImport, CodeText)
{
    // A numeric cell loses its decimals and is padded to at least two digits. Text that is not a
    // number and an empty cell both give an empty code.
    EXPECT_EQ(trib::codeText(5.0), QStringLiteral("05"));
    EXPECT_EQ(trib::codeText(5102.0), QStringLiteral("5102"));
    EXPECT_EQ(trib::codeText(QStringLiteral("60")), QStringLiteral("60"));
    EXPECT_EQ(trib::codeText(QStringLiteral("abc")), QString());
    EXPECT_EQ(trib::codeText(QVariant()), QString());
}

#include "registers/products/product_openers.h"
#include "shell/window_openers.h"

TEST(ProductOpeners, TheMenuItemsOfTheFourRegistersHaveTheirOpeners)
{
    registers::registerProductOpeners();
    for (const char* name : {"PRODUTO1Click", "CLASSES1Click", "SUBCLASSE1Click", "RIBUTAO1Click"})
        EXPECT_TRUE(shell::hasOpener(QString::fromLatin1(name))) << name;
    // The openers are held outside the test and would otherwise stay registered for later tests in
    // the same process.
    shell::clearOpeners();
}
