/*
 * Pins down the encoder's output for each symbology: symbol values, check digits, module strings,
 * guard marks and legend parts. Module strings hold one character per narrow module, '1' for
 * black, so lengths and substrings can be compared directly. Parameterized suites cover Code 128
 * and the EAN/UPC family, and single tests cover exact patterns and legend anchors. The last tests
 * cover DigitoEAN13, which is stricter about its input than the encoder.
 */
#include "registers/barcode/barcode_encoder.h"
#include "registers/barcode/digito_ean13.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

using barcode::LegendAnchor;

namespace {

// Start, check and each data symbol take 11 modules and the stop takes 13. With no data that is 11
// * 2 + 13 = 35.
std::size_t code128Length(std::size_t dataSymbols)
{
    return 11 * (dataSymbols + 2) + 13;
}

QStringList legendTexts(const barcode::Symbol& s)
{
    QStringList texts;
    for (const auto& part : s.legend)
        texts << part.text;
    return texts;
}

} // namespace

struct Code128Case {
    TBarCodeTipo tipo;
    const char* input;
    std::vector<int> values; // start, data, check
};

class Code128Values : public ::testing::TestWithParam<Code128Case> {};

TEST_P(Code128Values, EncodesValuesCheckAndLength)
{
    const auto& c = GetParam();
    const barcode::Symbol s = barcode::encode(c.tipo, QString::fromUtf8(c.input));
    EXPECT_EQ(s.values, c.values);
    EXPECT_EQ(s.check, c.values.back());
    // The list of values includes start and check, so two are taken off to get the data count.
    EXPECT_EQ(s.modules.size(), code128Length(c.values.size() - 2));
    EXPECT_EQ(s.modules.substr(s.modules.size() - 13), "1100011101011"); // stop
}

// The check value is the start value plus each data value times its 1-based position, modulo 103.
// For "a_b" that is 104 + 65*1 + 63*2 + 66*3 = 493, and 493 % 103 = 81. With no data only the
// start counts: 104 % 103 = 1. Skipped characters take no position, so in "Ab1" the '1' weighs 2.
// The split literal keeps the 'b' from being read as part of the hex escape before it.
INSTANTIATE_TEST_SUITE_P(
    Barcode, Code128Values,
    ::testing::Values(Code128Case{btCode128B, "a_b", {104, 65, 63, 66, 81}},
                      // Characters outside space..tilde leave both the bars and the check sum.
                      Code128Case{btCode128B,
                                  "a\xc3\xa9"
                                  "b\t",
                                  {104, 65, 66, (104 + 65 + 132) % 103}},
                      Code128Case{btCode128B, "", {104, 1}},
                      // Under start A only space..underscore: lower case would scan as control codes.
                      Code128Case{btCode128A, "Ab1", {103, 33, 17, (103 + 33 + 34) % 103}},
                      Code128Case{btCode128A, "A_{~", {103, 33, 63, (103 + 33 + 126) % 103}},
                      Code128Case{btCode128C, "ab", {105, 2}},
                      Code128Case{btCode128C, "12-34", {105, 12, 34, (105 + 12 + 68) % 103}},
                      // Odd count: the last digit goes out through CODE B (100) as '5' (21).
                      Code128Case{btCode128C, "12345", {105, 12, 34, 100, 21, (105 + 12 + 68 + 300 + 84) % 103}}));

TEST(BarcodeEncoder, Code128StartAndCheckPatterns)
{
    const barcode::Symbol s = barcode::encode(btCode128C, "ab");
    EXPECT_EQ(s.modules,
              "11010011100"
              "11001100110"
              "1100011101011");
    // Under set C the letters vanish from the legend too, leaving one empty part. Under set B the
    // legend keeps the tab that the bars leave out.
    EXPECT_EQ(legendTexts(s), QStringList{""});
    EXPECT_EQ(legendTexts(barcode::encode(btCode128B, "a\tb")), QStringList{"a\tb"});
}

TEST(BarcodeEncoder, Code39SkipsWhatItCannotEncode)
{
    // 15 modules of the asterisk between two light ones make 17 per character. With nothing to
    // encode, only the start and stop asterisks remain.
    const std::string star = "0"
                             "100010111011101"
                             "0";
    EXPECT_EQ(barcode::encode(btCode39, "ab").modules, star + star);
    const barcode::Symbol s = barcode::encode(btCode39, "Ab-1");
    EXPECT_EQ(s.modules.size(), 17u * 5); // *, A, -, 1, *
    // -1 stands for a symbol without a check digit.
    EXPECT_EQ(s.check, -1);
    // The legend shows the text as given, including the 'b' that has no bars.
    EXPECT_EQ(legendTexts(s), QStringList{"Ab-1"});
}

struct EanCase {
    TBarCodeTipo tipo;
    const char* input;
    int check;
    std::size_t length;
    QStringList legend;
};

class EanSymbols : public ::testing::TestWithParam<EanCase> {};

// Checks the rules shared by EAN-13, EAN-8 and UPC-A: only digits count, short input is filled
// with zeros on the left, long input is cut on the right, and the check digit is computed rather
// than taken from the input. All three begin and end with the guard 101.
TEST_P(EanSymbols, PadsCutsAndChecks)
{
    const auto& c = GetParam();
    const barcode::Symbol s = barcode::encode(c.tipo, c.input);
    EXPECT_EQ(s.check, c.check);
    EXPECT_EQ(s.modules.size(), c.length);
    EXPECT_EQ(legendTexts(s), c.legend);
    EXPECT_EQ(s.modules.substr(0, 3), "101");
    EXPECT_EQ(s.modules.substr(c.length - 3), "101");
}

// Lengths are guards plus 7 modules per digit: 3 + 42 + 5 + 42 + 3 = 95, and for EAN-8 3 + 28 + 5
// + 28 + 3 = 67. For 123456789012 the odd positions sum to 26 and the even ones to 22, so 26 +
// 3*22 = 92 and the check is 8. EAN-8 and UPC-A put the weight 3 on the odd positions instead.
// "55123457999" is cut to 5512345 and gets check 7.
INSTANTIATE_TEST_SUITE_P(Barcode, EanSymbols,
                         ::testing::Values(EanCase{btCodeEAN13, "123456789012", 8, 95, {"1", "234567", "890128"}},
                                           EanCase{btCodeEAN13, "1234567890120", 8, 95, {"1", "234567", "890128"}},
                                           EanCase{btCodeEAN13, "12345", 7, 95, {"0", "000000", "123457"}},
                                           EanCase{btCodeEAN13, "", 0, 95, {"0", "000000", "000000"}},
                                           EanCase{btCodeEAN13, "789-001 000001", 4, 95, {"7", "890010", "000014"}},
                                           EanCase{btCodeEAN8, "1234567", 0, 67, {"1234", "5670"}},
                                           EanCase{btCodeEAN8, "55123457999", 7, 67, {"5512", "3457"}},
                                           EanCase{btCodeUPCA, "03600029145", 2, 95, {"0", "36000", "29145", "2"}},
                                           EanCase{btCodeUPCA, "", 0, 95, {"0", "00000", "00000", "0"}}));

TEST(BarcodeEncoder, Ean13ThirteenthDigitIgnoredAndGuardsMarked)
{
    const barcode::Symbol given = barcode::encode(btCodeEAN13, "1234567890128");
    EXPECT_EQ(given.modules, barcode::encode(btCodeEAN13, "123456789012").modules);
    EXPECT_EQ(given.modules, barcode::encode(btCodeEAN13, "1234567890120").modules);

    // The guards string runs parallel to modules and marks guard positions, including their light
    // modules: 0 to 2, 45 to 49 and 92 to 94.
    const std::string guards =
        std::string(3, '1') + std::string(42, '0') + std::string(5, '1') + std::string(42, '0') + std::string(3, '1');
    EXPECT_EQ(given.guards, guards);
    EXPECT_EQ(given.modules.substr(45, 5), "01010");

    // Legend anchors: first digit at LegendaPos, halves after modules 3 and 50.
    ASSERT_EQ(given.legend.size(), 3u);
    EXPECT_EQ(given.legend[0].anchor, LegendAnchor::LegendaPos);
    EXPECT_EQ(given.legend[1].module, 3);
    EXPECT_EQ(given.legend[1].offset, 3);
    // The second half starts after the left guard, six digits and the centre guard: 3 + 42 + 5 =
    // 50.
    EXPECT_EQ(given.legend[2].module, 50);
    EXPECT_EQ(given.legend[2].offset, 2);
}

TEST(BarcodeEncoder, UpcCheckDigitRightOfTheSymbol)
{
    const barcode::Symbol s = barcode::encode(btCodeUPCA, "03600029145");
    EXPECT_EQ(s.legend.back().anchor, LegendAnchor::AfterSymbol);
    EXPECT_EQ(s.legend.back().offset, 1);
}

// Dropping the letter leaves 123, which becomes 0123 because digits are coded in pairs, the first
// in the bars and the second in the spaces. Wide elements are 3 modules and narrow ones 1, so a
// pair takes 18. In "01" the bars are 1,1,3,3,1 and the spaces 3,1,1,1,3.
TEST(BarcodeEncoder, Interleaved2of5PadsOddCountButNotTheLegend)
{
    const barcode::Symbol s = barcode::encode(btCode2e5I, "1a23");
    // start, pair "01", pair "23", stop
    EXPECT_EQ(s.modules,
              "1010"
              "100010111011101000"
              "100011100010101110"
              "11101");
    EXPECT_EQ(legendTexts(s), QStringList{"123"});
    EXPECT_EQ(s.legend[0].anchor, LegendAnchor::Interleaved);
    EXPECT_EQ(barcode::encode(btCode2e5I, "").modules,
              "1010"
              "11101");
}

TEST(DigitoEAN13, InternalProductCodes)
{
    const struct {
        const char* twelve;
        const char* digit;
    } cases[] = {
        {"789001000001", "4"}, {"789001123456", "2"},     {"123456789012", "8"},
        {"000000000000", "0"}, {"1234567890129999", "8"}, // only the first 12 count
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitoEAN13(c.twelve), c.digit) << c.twelve;
}

// Unlike the encoder, which drops stray characters and pads short text, this function throws for a
// letter and for fewer than 12 digits.
TEST(DigitoEAN13, NonDigitIsAConversionError)
{
    EXPECT_THROW(DigitoEAN13("78900100000A"), std::invalid_argument);
    EXPECT_THROW(DigitoEAN13("78900100"), std::invalid_argument);
}
