/*
 * Checks the counter's pricing, discount and font rules by calling them directly, with no window
 * or database involved. Amounts go in and come out as text with a decimal comma, as in a form
 * field, and Currency does the arithmetic in between. The cases sit mostly at the edges: length
 * limits, empty text, a zero price and a discount equal to its limit.
 */
#include "sales/pdv_rules.h"

#include <gtest/gtest.h>

namespace pdv = sales::pdv;
using base::Currency;

TEST(PdvRules, NameFontSizeByLength)
{
    // The lengths sit on both sides of each step, such as 24 giving 50 and 25 giving 40, so a
    // limit moved by one character fails here.
    const std::pair<int, int> cases[] = {{1, 50},  {24, 50}, {25, 40}, {30, 40}, {31, 40}, {32, 36},
                                         {35, 36}, {36, 32}, {39, 32}, {40, 29}, {70, 29}};
    for (const auto& [length, size] : cases)
        EXPECT_EQ(pdv::nameFontSize(length), size) << length << " characters";
}

TEST(PdvRules, KiloModeNeedsAPricePerKilo)
{
    const Currency dez = Currency::fromInt(10);
    EXPECT_TRUE(pdv::kiloMode(QStringLiteral("KG"), dez));
    EXPECT_FALSE(pdv::kiloMode(QStringLiteral("KG"), Currency())) << "nothing to divide by";
    EXPECT_FALSE(pdv::kiloMode(QStringLiteral("UN"), dez));

    EXPECT_EQ(pdv::kiloPrice(QStringLiteral("1,5"), dez).format(), QStringLiteral("15,00"));
    EXPECT_EQ(pdv::kiloPrice(QString(), dez).format(), QStringLiteral("0,00"));
    EXPECT_EQ(pdv::kiloQuantity(QStringLiteral("7,50"), dez), QStringLiteral("0,75"));
    EXPECT_EQ(pdv::kiloQuantity(QString(), dez), QStringLiteral("0"));
    // Half away from zero at 2 decimals: 1,00 / 8,00 = 0,125.
    EXPECT_EQ(pdv::kiloQuantity(QStringLiteral("1,00"), Currency::fromInt(8)), QStringLiteral("0,13"));
}

TEST(PdvRules, RemovalRecomputesTheDiscountFromThePercentWithoutRounding)
{
    const Currency sub = Currency::fromDouble(33.33);
    const auto t = pdv::totalsAfterRemoval(sub, QStringLiteral("10"), Currency());
    // raw() counts ten-thousandths: 10 percent of 33,33 is 3,333, held as 33330. Rounding to cents
    // would give 33300.
    EXPECT_EQ(t.desconto.raw(), 33330); // 3,333
    EXPECT_EQ(t.total.raw(), 299970);
    for (const QString none : {QString(), QStringLiteral("0")}) {
        const auto u = pdv::totalsAfterRemoval(sub, none, Currency::fromInt(1));
        EXPECT_EQ(u.total, sub);
        EXPECT_EQ(u.desconto, Currency::fromInt(1)) << "the shown discount stays";
    }
}

TEST(PdvRules, ConfirmationInOrder)
{
    using C = pdv::Confirmation;
    const QString total = QStringLiteral("R$ 12,00");
    // 50 percent is far above the limit of 5, yet the answer is Ignored: the state is judged
    // before the discount.
    EXPECT_EQ(pdv::confirmationOf(pdv::kCaixaLivre, QStringLiteral("50"), 5, 0, total), C::Ignored);
    EXPECT_EQ(pdv::confirmationOf(pdv::kProximoProduto, QStringLiteral("10"), 5, 0, total), C::DiscountRefused);
    EXPECT_EQ(pdv::confirmationOf(pdv::kProximoProduto, QStringLiteral("10"), 5, 10, total), C::Confirmed)
        << "a temporary authorization up to the percent";
    EXPECT_EQ(pdv::confirmationOf(pdv::kConcluindoVenda, QStringLiteral("0"), 5, 0, QStringLiteral("R$ 0,00")),
              C::NoValue);
    // The limit is inclusive: 5 percent against a limit of 5 passes.
    EXPECT_EQ(pdv::confirmationOf(pdv::kConcluindoVenda, QStringLiteral("5"), 5, 0, total), C::Confirmed);
}

TEST(PdvRules, CompanyNameSizes)
{
    const QStringList sizes = pdv::fontSizes();
    ASSERT_EQ(sizes.size(), 18);
    EXPECT_EQ(sizes.first(), QStringLiteral("12"));
    EXPECT_EQ(sizes.last(), QStringLiteral("46"));
    EXPECT_EQ(pdv::fontSize(QStringLiteral("30")), 30);
    // Text that is no number, and a size of 0, both give a result that tests as false.
    EXPECT_FALSE(pdv::fontSize(QStringLiteral("grande")));
    EXPECT_FALSE(pdv::fontSize(QStringLiteral("0")));
}
