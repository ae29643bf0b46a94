/*
 * Pins the counter's calculation rules with plain values, without database or window: the choice
 * of price, rounding, discount limits and stock refusals. The amounts are picked to fall on
 * rounding ties or exactly on a limit, where a small change in a rule shows first. Functions that
 * return a text use an empty one for "nothing to object", and the others return the figure or the
 * decision itself.
 */
#include "sales/sale_rules.h"

#include <gtest/gtest.h>

using base::Currency;
using namespace sales;

namespace {
// Shortens the tables below. The values need more than two decimals, such as 0.835 as a unit price
// or 0.0002 as a discount.
Currency c(double v)
{
    return Currency::fromDouble(v);
}
} // namespace

TEST(SalePrice, RuleByModeTermAndPromotion)
{
    // retail 10/12, wholesale 8/9, retail promotion 7, wholesale promotion 6
    struct Case {
        bool wholesale;
        // AV selects the cash price. AP selects the term price, and so does an empty term in the
        // wholesale case.
        const char* term;
        // Zero means that there is no promotion, not a price of zero.
        double promo, promoAt;
        // In these cases the barcode changes no price, only the spelling of the wholesale
        // promotion's label.
        bool byBarcode;
        double price;
        const char* label;
        bool red;
    } cases[] = {
        {false, "AV", 0, 0, false, 10, "à vista", false}, {false, "AP", 0, 0, false, 12, "a prazo", false},
        {true, "AV", 0, 0, false, 8, "à vista", false},   {true, "", 0, 0, false, 9, "a prazo", false},
        {false, "AV", 7, 0, false, 7, "Promoção", true},  {false, "AV", 7, 0, true, 7, "Promoção", true},
        {true, "AV", 7, 0, false, 8, "à vista", false}, // a retail promotion never in wholesale
        {false, "AP", 0, 6, false, 12, "a prazo", false}, // nor a wholesale one in retail
        {true, "AP", 0, 6, false, 6, "Promoção", true},   {true, "AP", 0, 6, true, 6, "PROMOÇÃO", true},
    };
    for (const auto& k : cases) {
        // Every price and commission has its own value, so a mixed-up column cannot pass by
        // chance.
        ProductPrices p{c(10), c(12), c(8), c(9), c(k.promo), c(k.promoAt), 1, 2, 3, 4};
        const auto r = choosePrice(p, k.wholesale, k.byBarcode, QString::fromLatin1(k.term));
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3 %4").arg(k.wholesale).arg(k.term).arg(k.promo).arg(k.promoAt).toStdString());
        EXPECT_EQ(r.price, c(k.price));
        EXPECT_EQ(r.label, QString::fromUtf8(k.label));
        EXPECT_EQ(r.red, k.red);
        // Both commissions come back whatever the term. Only retail or wholesale selects the pair,
        // and a promotion does not alter it.
        EXPECT_EQ(r.comissaoAv, k.wholesale ? 3 : 1);
        EXPECT_EQ(r.comissaoAp, k.wholesale ? 4 : 2);
    }
}

TEST(SalePrice, LineTotalsAndWeights)
{
    // Line totals are rounded to cents, and an exact half goes to the even cent: 2.505 becomes
    // 2.50 but 2.535 becomes 2.54.
    EXPECT_EQ(lineTotal(3, c(0.835)), c(2.50)); // 2,505: tie to even
    EXPECT_EQ(lineTotal(3, c(0.845)), c(2.54)); // 2,535: tie to even
    EXPECT_EQ(lineTotal(1.5, c(10.01)), c(15.02)); // 15,015
    EXPECT_EQ(lineTotal(0.25, c(39.90)), c(9.98)); // 9,975
    EXPECT_EQ(lineTotal(2, c(1234567.89)), c(2469135.78));
    // The quantity is the amount paid divided by the price per kilo, to two decimals. Ties go up
    // here, unlike in lineTotal: half to even would give 5.02.
    EXPECT_DOUBLE_EQ(kgQuantity(c(10.05), c(2)), 5.03); // 5,025 half away from zero
    EXPECT_DOUBLE_EQ(kgQuantity(c(10), c(3)), 3.33);
    // A price of zero yields quantity 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(kgQuantity(c(10), Currency()), 0);
}

TEST(SaleDiscount, PercentAndAmountRoundApart)
{
    // Percent to amount is rounded to cents, while the way back keeps three decimals: 3 of 9 is
    // 33.333 %. Converting there and back therefore need not return the same number.
    EXPECT_EQ(discountFromPercent(c(100.50), 10), c(10.05));
    EXPECT_EQ(discountFromPercent(c(0.25), 10), c(0.02)); // 0,025: tie to even
    EXPECT_EQ(discountFromPercent(c(0.35), 10), c(0.04)); // 0,035
    EXPECT_EQ(discountFromPercent(c(200), 12.5), c(25));
    EXPECT_DOUBLE_EQ(percentFromDiscount(c(9), c(3)), 33.333);
    EXPECT_DOUBLE_EQ(percentFromDiscount(c(8), c(1)), 12.5);
    EXPECT_DOUBLE_EQ(percentFromDiscount(c(3), c(0.0002)), 0.007); // 0,00666..
    EXPECT_DOUBLE_EQ(percentFromDiscount(Currency(), c(5)), 0); // before any item: 0 %
    EXPECT_EQ(percentText(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(percentText(0), QStringLiteral("0"));
}

TEST(SaleDiscount, LimitIsStrictOnBothSides)
{
    // A discount is refused only when it exceeds both the operator's limit and the authorized
    // percentage; being equal to either is enough to pass.
    EXPECT_FALSE(discountRefused(5, 5, 0));
    EXPECT_TRUE(discountRefused(5.001, 5, 0));
    EXPECT_FALSE(discountRefused(8, 5, 8)); // authorization granted at least that
    EXPECT_TRUE(discountRefused(9, 5, 8));
    EXPECT_FALSE(discountRefused(0, 0, 0));
    EXPECT_EQ(discountRefusal(QStringLiteral("9")),
              QStringLiteral("Usuário Operador do Sistema não tem permissão para fornecer essse desconto:9% Contate o "
                             "Administrador do Programa Realizar a Venda"));
}

TEST(SaleStock, RefusalsAndWarnings)
{
    // Selling the whole stock is allowed, one more is not. The flag in third place or the text
    // Produtos in fourth lifts the refusal for the same 6 against 5.
    EXPECT_TRUE(stockRefusal(5, 5, false, {}).isEmpty());
    EXPECT_EQ(stockRefusal(6, 5, false, {}),
              QStringLiteral("Só existe [ 5 ] no estoque, não será possível vender a quantidade informada,pois seu "
                             "Quiranova está configurado para Não Permitir Vender com Estoque Zero!"));
    EXPECT_TRUE(stockRefusal(6, 5, true, {}).isEmpty());
    EXPECT_TRUE(stockRefusal(6, 5, false, QStringLiteral("Produtos")).isEmpty());
    // The first 15 characters end just after the number, which shows that a fractional stock is
    // written with a decimal comma.
    EXPECT_EQ(stockRefusal(1, 0.5, false, {}).left(15), QStringLiteral("Só existe [ 0,5"));
    // A minimum of 0 gives no warning. With minimum 7, selling 2 of 10 leaves 8 and is silent,
    // while selling 3 leaves 7 and warns.
    EXPECT_TRUE(minimumStockWarning(10, 2, 0, {}).isEmpty());
    EXPECT_TRUE(minimumStockWarning(10, 2, 7, {}).isEmpty());
    EXPECT_FALSE(minimumStockWarning(10, 3, 7, {}).isEmpty()); // 7 left is not above the minimum
    // The first two quantities count together against the stock: 3 + 2 = 5 fits, 3 + 3 = 6 does
    // not, unless the last argument permits it.
    EXPECT_TRUE(repeatedProductRefusal(3, 2, 5, false).isEmpty());
    EXPECT_FALSE(repeatedProductRefusal(3, 3, 5, false).isEmpty());
    EXPECT_TRUE(repeatedProductRefusal(3, 3, 5, true).isEmpty());
}
