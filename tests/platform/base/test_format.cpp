/*
 * Compares number, amount and date texts with tables of expected results. Masks are written with
 * "," for grouping and "." for the decimal mark, while the output has them the other way round, as
 * Brazilian readers expect, and dates put the day first. The table loops print the mask or input
 * of a failing row, so that it can be found among its neighbours. Currency values are checked
 * apart from doubles, because they carry more digits than a double can.
 */
#include "platform/base/format.h"
#include "platform/base/money.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Shared by the mask table and the FloatToStr table; the rows of the latter leave the mask empty
// and do not use it.
struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

TEST(FormatFloat, MasksLikeTheOriginalRuntime)
{
    // Sections go positive;negative;zero. An empty negative section falls back to the positive one
    // with a minus, so -3 gives "-3,00", and the zero section is chosen after rounding, which is
    // why -0.004 at two decimals shows "zero". Digits fill the placeholders from the right across
    // literals: 1133334444 in "(00) 0000-0000" puts 4444 last, then 3333, then 11. Digits that do
    // not fit in the mask are kept, as 1234567 under "#00000" shows.
    const FloatCase cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"R$ #,##0.00", 1234567.891, "R$ 1.234.567,89"},
        {"#,##0.00", 0.5, "0,50"},
        // Half away from zero on the shown digits, free of binary noise.
        {"#,##0.00", 2.675, "2,68"},
        {"#,##0.00", -2.675, "-2,68"},
        {"#,##0.00", 0.005, "0,01"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"#,##0", 999999.5, "1.000.000"},
        {"#00000", 7, "00007"},
        {"#00000", 1234567, "1234567"},
        // The minus goes before any literal text of the positive section.
        {"R$ #,##0.00", -1234.5, "-R$ 1.234,50"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
        {"#,##0.00;-#,##0.00;Zero", 0, "Zero"},
        {"#,##0.00;;\"nada\"", 0, "nada"},
        {"#,##0.00;;\"nada\"", -3, "-3,00"},
        // Something that shows as zero is zero: no "-0,00".
        {"#,##0.00", -0.004, "0,00"},
        {"#,##0.00;(#,##0.00);zero", -0.004, "zero"},
        {"0.###", 1.5, "1,5"},
        {"0.###", 2, "2"},
        {"#.##", 0.5, ",5"},
        {"0.00 'kg'", 1.5, "1,50 kg"},
        {"(00) 0000-0000", 1133334444, "(11) 3333-4444"},
        {".00", 12.5, "12,50"},
        {"0.00", 1e15, "1000000000000000,00"},
        {"", 1234.5, "1234,5"},
        // Rounded to 15 digits first, whether the shortest text of the value
        // has fewer digits (1.005, 999.995) or more (0.1 + 0.2, 1/3).
        {"#,##0.00", 1.005, "1,01"},
        {"#,##0.00", -999.995, "-1.000,00"},
        {"#,##0.00", 0.1 + 0.2, "0,30"},
        {"0.000000000000000000", 1.0 / 3, "0,333333333333333000"},
        {"#,##0.00", 1e20, "100.000.000.000.000.000.000,00"},
        {"#,##0", -1.5e18, "-1.500.000.000.000.000.000"},
        {"0.00", 1e-300, "0,00"},
        {"0.###", 5e-324, "0"},
        {"#,##0.00", std::nan(""), "0,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " with " << c.value;
}

TEST(FormatFloat, CurrencyKeepsAllItsDigits)
{
    // The raw value counts ten-thousandths: 123456789 is 12345.6789.
    EXPECT_EQ(base::formatFloat("#,##0.0000", base::Currency::fromRaw(123456789)), "12.345,6789");
    // 9e14 has 19 digits in ten-thousandths, more than a double carries.
    EXPECT_EQ(base::Currency::fromRaw(9000000000000000001).format("0.0000"), "900000000000000,0001");
    // Without a mask the amount gets grouped thousands and two decimals.
    EXPECT_EQ(base::Currency::fromDouble(-1234.5).format(), "-1.234,50");
    // The smallest raw value is -922337203685477.5808, which rounds to ...478. Its magnitude does
    // not fit in a signed 64-bit integer, so negating it before formatting would overflow.
    EXPECT_EQ(base::Currency::fromRaw(INT64_MIN).format("0"), "-922337203685478");
}

TEST(FloatToStr, FifteenDigitsAndDecimalComma)
{
    // Small values switch to exponent form between 0.0001 and 0.00001. At the large end, fifteen
    // digits still print in full. 123456789012345678 has eighteen, so its sixteenth digit, 6,
    // rounds the fifteenth from 5 to 6 and an exponent follows.
    const FloatCase cases[] = {
        {"", 0, "0"},
        {"", 1.5, "1,5"},
        {"", -0.1, "-0,1"},
        {"", 0.1 + 0.2, "0,3"},
        {"", 100, "100"},
        {"", 1234567.891, "1234567,891"},
        {"", 0.0001, "0,0001"},
        {"", 0.00001, "1E-5"},
        {"", 1.5e-7, "1,5E-7"},
        {"", 1e20, "1E20"},
        {"", 999999999999999, "999999999999999"},
        {"", 123456789012345678.0, "1,23456789012346E17"},
        {"", 1.7976931348623157e308, "1,79769313486232E308"},
        // Below the normal range a double has fewer digits than its shortest text shows.
        {"", 5e-324, "4,94065645841247E-324"},
        {"", -2.2250738585072014e-308, "-2,2250738585072E-308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::floatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(ParseAmount, TypedAmounts)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A comma is the decimal mark, and points before it group thousands. Without a comma, the
    // digits after a single point decide: "1.5" and "10.5" are decimals, but "1.500" has a group
    // of three and means 1500. Groups of the wrong size ("12.34.5"), a second comma, an exponent
    // or stray letters are refused with the value 0. The minus may stand before or after "R$", but
    // a space inside the sign, as in "R $5", is refused.
    const Case cases[] = {
        {"1.234,56", true, 1234.56},
        {"R$ 1.234,56", true, 1234.56},
        {"  R$-5,00 ", true, -5},
        {"-R$ 5,00", true, -5},
        {"-10", true, -10},
        {"10,5", true, 10.5},
        {",5", true, 0.5},
        {"10.5", true, 10.5},
        {"1234.56", true, 1234.56},
        {"1.234", true, 1234},
        {"1.234.567", true, 1234567},
        {"", false, 0},
        {"R$", false, 0},
        {"abc", false, 0},
        {"1,2,3", false, 0},
        {"12.34.5", false, 0},
        {"1e5", false, 0},
        {"R$ 12,5", true, 12.5},
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {"1.500", true, 1500},
        {"12a", false, 0},
        {"x", false, 0},
        {"\t1.234,5\r\n", true, 1234.5},
        {"R $5", false, 0},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so a row passes only when parseAmount sets
        // it, on failure as well as on success.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(base::parseAmount(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(StrToIntDef, NumbersOrTheDefault)
{
    EXPECT_EQ(base::strToIntDef(" 12 ", -1), 12);
    EXPECT_EQ(base::strToIntDef("-7", 0), -7);
    // "$" marks a hexadecimal number: 1F is 16 + 15 = 31.
    EXPECT_EQ(base::strToIntDef("$1F", 0), 31);
    EXPECT_EQ(base::strToIntDef("", 9), 9);
    EXPECT_EQ(base::strToIntDef("1,5", 9), 9);
    // Too large for a 32-bit integer, so the default comes back instead of a wrapped number.
    EXPECT_EQ(base::strToIntDef("99999999999", 9), 9);
}

TEST(FormatDateTime, DelphiMasksInPortuguese)
{
    // Day, month, hour, minute and second all differ, so a swapped field shows up. The hour 14
    // tells the 24-hour clock from "2:07 pm", and 45 milliseconds need a leading zero in "zzz".
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    const struct {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"mm/dd/yy", "03/05/24"},
        // "mm" right after an hour means minutes.
        {"HH:MM:SS", "14:07:09"},
        {"hh:nn:ss", "14:07:09"},
        {"dd/mm/yyyy hh:mm", "05/03/2024 14:07"},
        {"dddd", "Terça-feira"},
        {"ddd", "Ter"},
        {"mmmm", "Março"},
        {"mmm", "Mar"},
        {"h:nn am/pm", "2:07 pm"},
        {"'Hoje é' dd", "Hoje é 05"},
        {"\"mm\" mm", "mm 03"},
        {"zzz", "045"},
        {"c", "05/03/2024 14:07:09"},
        {"ddddd", "05/03/2024"},
        {"t", "14:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::formatDateTime(QString::fromUtf8(c.mask), moment), QString::fromUtf8(c.expected)) << c.mask;
    // Given a date without a time of day, "c" leaves the time out; in the table the same mask
    // yields both.
    EXPECT_EQ(base::formatDateTime("c", QDate(2024, 3, 5)), "05/03/2024");
}

TEST(FormatDateTime, LongDateOfTheLoginWindow)
{
    // The day keeps its leading zero, and weekday and month start with a capital letter.
    EXPECT_EQ(base::longDate(QDate(2024, 3, 5)), "Terça-feira, 05 de Março de 2024");
    EXPECT_EQ(base::longDate(QDate(2023, 1, 1)), "Domingo, 01 de Janeiro de 2023");
    EXPECT_EQ(base::longDate(QDate(2022, 10, 22)), "Sábado, 22 de Outubro de 2022");
    EXPECT_EQ(base::shortDate(QDate(1999, 12, 31)), "31/12/1999");
}

} // namespace
