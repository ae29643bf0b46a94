/*
 * Fixes the results of two rounding functions with different tie rules, and the arithmetic of
 * Currency, which holds an amount as a whole number of ten-thousandths. The rounding tables
 * compare doubles exactly, with no tolerance, so a change in the order of the floating-point steps
 * can make a row fail.
 */
#include "platform/base/money.h"

#include <gtest/gtest.h>

namespace {

using base::Currency;

struct RoundCase {
    double value;
    // The sign depends on the function: for roundTo it is a power of ten, so -2 means hundredths
    // and 2 means hundreds; for arredondaPorDecimal it is the number of decimals.
    int digits;
    double expected;
};

TEST(RoundTo, TiesToEvenInDoublePrecision)
{
    // In the last row 1250 / 100 is 12.5, a tie that goes to the even 12 and so to 1200.
    const RoundCase cases[] = {
        {2.675, -2, 2.68}, // 2.675 / 0.01 is exactly 267.5 in doubles; 268 is even
        {-2.675, -2, -2.68},      {2.665, -2, 2.66}, // 266.5 goes to the even 266
        {0.005, -2, 0.0},         {0.015, -2, 0.02},
        {0.025, -2, 0.02},        {1.005, -2, 1.0}, // 1.005 is stored below itself: 100.49999999999999
        {1234.5678, -2, 1234.57}, {2.675, -3, 2.675},
        {1.0005, -3, 1.0},        {1250, 2, 1200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::roundTo(c.value, c.digits), c.expected) << c.value << " at " << c.digits;
}

TEST(ArredondaPorDecimal, HalfAwayFromZeroOnFifteenDigits)
{
    // Some inputs also occur in the table above with other results: 2.665 gives 2.67 here and 2.66
    // there, 1.005 gives 1.01 here and 1.0 there.
    const RoundCase cases[] = {
        {2.675, 2, 2.68}, {-2.675, 2, -2.68},  {0.5, 0, 1.0},      {-0.5, 0, -1.0}, {1.005, 2, 1.01},
        {0.125, 2, 0.13}, {2.665, 2, 2.67},    {2.4, 0, 2.0},      {1.45, 1, 1.5},  {-0.004, 2, 0.0},
        {7.5, 0, 8.0},    {10.0 / 3, 2, 3.33}, {-0.125, 2, -0.13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::arredondaPorDecimal(c.value, c.digits), c.expected) << c.value << " at " << c.digits;
}

TEST(Currency, FromDoubleAndExactArithmetic)
{
    EXPECT_EQ(Currency::fromDouble(2.675).raw(), 26750);
    // -12345678.9 ten-thousandths round to -12345679.
    EXPECT_EQ(Currency::fromDouble(-1234.56789).raw(), -12345679);
    EXPECT_EQ(Currency::fromDouble(0.1).toDouble(), 0.1);

    // Each 0.1 is exactly 1000 ten-thousandths, so ten of them make 10000. Adding the doubles
    // themselves would end just below 1.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromInt(1));
    EXPECT_EQ(Currency::fromInt(5) - Currency::fromDouble(0.3), Currency::fromDouble(4.7));
    EXPECT_LT(Currency::fromDouble(-0.0001), Currency());
    EXPECT_TRUE((Currency::fromDouble(1.5) - Currency::fromDouble(1.5)).isZero());
}

TEST(Currency, ProductsRoundTiesToEven)
{
    // 5 * 0.5 is 2.5 and goes to the even 2; 15 * 0.5 is 7.5 and goes to the even 8.
    EXPECT_EQ((Currency::fromRaw(5) * 0.5).raw(), 2);
    EXPECT_EQ((Currency::fromRaw(15) * 0.5).raw(), 8);
    EXPECT_EQ((Currency::fromRaw(-15) * 0.5).raw(), -8);
    // The integer factor keeps the product exact: 199000 * 3 = 597000.
    EXPECT_EQ(Currency::fromDouble(19.9) * std::int64_t{3}, Currency::fromDouble(59.7));
    EXPECT_EQ(Currency::fromInt(100) * 0.035, Currency::fromDouble(3.5));
    EXPECT_EQ((Currency::fromInt(10) / 3.0).raw(), 33333);
}

} // namespace
