// The bank rules against examples worked from the FEBRABAN rules and the
// banks' published layouts.

#include "finance/slip/bank_rules.h"
#include "finance/slip/bar_code.h"
#include "finance/slip/check_digits.h"
#include "finance/slip/due_factor.h"
#include "finance/slip/slip_error.h"
#include "finance/slip/slip_report.h"
#include "slip_accounts.h"

#include <gtest/gtest.h>

using namespace sliptest;

// modulo10 weighs the digits 2, 1, 2, 1 from the right and adds up the digits of each product: the
// first number sums to 72, and 80 - 72 = 8. modulo11Remainder weighs 2, 3, 4 and so on from the
// right; its second argument is the highest weight before starting again at 2, and 9 applies when
// it is left out. It gives the bare remainder because the banks turn 0, 1 and 10 into digits in
// different ways.
TEST(SlipCheckDigits, ModuloTenAndElevenAsTheManualsWorkThem)
{
    // Itaú's own example: agency 0057, account 12345, wallet 110, number 12345678 -> 8.
    EXPECT_EQ(slip::modulo10(QStringLiteral("00571234511012345678")), 8);
    // A product of 10 or more counts its digits: 9x2 = 18 -> 1 + 8 = 9, 10 - 9 = 1.
    EXPECT_EQ(slip::modulo10(QStringLiteral("9")), 1);
    // Bradesco's example: wallet 19, number 00000000002 -> 1x2 + 9x7 + 2x2 = 69, 69 mod 11 = 3.
    EXPECT_EQ(slip::modulo11Remainder(QStringLiteral("1900000000002"), 7), 3);
    // Banco do Brasil's account digit: 00210169 weighs 9..2 from the left: 60, 60 mod 11 = 5 -> 6.
    EXPECT_EQ(11 - slip::modulo11Remainder(QStringLiteral("00210169")), 6);
}

// The factor counts days from 07/10/1997 in four digits. After 9999 it goes back to 1000, not 0,
// so a cycle lasts 9000 days: 22/02/2025 is 1000, 10/03/2025 sixteen days later is 1016, and the
// next restart falls on 14/10/2049. An invalid date gives 0.
TEST(SlipDueFactor, CountsFromOctober1997AndStartsAgainAt1000In2025)
{
    const struct {
        QDate due;
        int factor;
    } cases[] = {
        {QDate(2000, 7, 3), 1000},   {QDate(2000, 7, 5), 1002},   {QDate(2010, 11, 17), 4789},
        {QDate(2025, 2, 21), 9999},  {QDate(2025, 2, 22), 1000},  {QDate(2025, 3, 10), 1016},
        {QDate(2049, 10, 13), 9999}, {QDate(2049, 10, 14), 1000}, {QDate(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slip::dueFactor(c.due), c.factor) << c.due.toString(Qt::ISODate).toStdString();
}

namespace {

// The inputs of one slip and the three texts expected from it. The 44 digits of `barCode` are bank
// (3), currency digit 9, check digit, due factor (4), value in cents (10) and the bank's free
// field (25).
struct BarCodeCase {
    const char* name;
    slip::Beneficiary account;
    const char* sequence;
    QDate due;
    qint64 cents;
    const char* ourNumber; // printed
    const char* barCode;
    // The bar code's digits in another order: bank, currency digit and free field in three groups,
    // each closed by its own modulo-10 digit, then the bar code's check digit, factor and value.
    // For Itaú 112 the groups are 341911200, 0000424005 and 7123457000 with the digits 2, 7 and 1.
    const char* line;
};

} // namespace

// Each bar code was worked out from its bank's free field, the FEBRABAN
// positions and check digits: e.g. Bradesco, agency 1234, wallet 09, number
// 00000000042, account 0012345: free field 1234 09 00000000042 0012345 0;
// factor 1016 (10/03/2025), value 0000015075; the modulo-11 digit of the 43
// others is 6; the line's fields 237912340, 5900000000 and 0042001234 take
// the modulo-10 digits 5, 1 and 1.
TEST(SlipBarCode, EachBankBeforeAndAfterTheFactorRolloverAndAtTheLargestValue)
{
    // 21/02/2025 and 22/02/2025 give the factors 9999 and 1000, either side of the restart. With
    // HSBC's CNR wallet the due date also enters the free field: 10 March is day 69 of 2025,
    // written 0695 with the year's last digit. Caixa splits the kind 14 in its free field, the 1
    // and the 4 standing apart between parts of the number.
    const BarCodeCase cases[] = {
        {"Banco do Brasil, convênio 7", bancoDoBrasil(), "42", QDate(2025, 2, 21), 12345, "12345670000000042",
         "00192999900000123450000001234567000000004217", "00190.00009 01234.567004 00000.042176 2 99990000012345"},
        {"Banco do Brasil, convênio 6, largest value", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")),
         "7", QDate(2025, 2, 22), 9999999999LL, "12345600007-6", "00199100099999999991234560000712340012345618",
         "00191.23454 60000.712343 00123.456188 9 10009999999999"},
        {"Banco do Brasil, convênio 4", bancoDoBrasil(QStringLiteral("1234"), QStringLiteral("18")), "1",
         QDate(2000, 7, 3), 100, "12340000001-1", "00191100000000001001234000000112340012345618",
         "00191.23405 00000.112342 00123.456188 1 10000000000100"},
        {"Bradesco", bradesco(), "42", QDate(2025, 3, 10), 15075, "09/00000000042-9",
         "23796101600000150751234090000000004200123450", "23791.23405 90000.000001 42001.234501 6 10160000015075"},
        {"Itaú 112", itau(), "42", QDate(2025, 3, 10), 15075, "112/00000042-4",
         "34191101600000150751120000004240057123457000", "34191.12002 00004.240057 71234.570001 1 10160000015075"},
        {"Itaú 126", itau(QStringLiteral("126")), "42", QDate(2025, 2, 21), 15075, "126/00000042-5",
         "34195999900000150751260000004250057123457000", "34191.26002 00004.250056 71234.570001 5 99990000015075"},
        {"HSBC CSB", hsbc(), "42", QDate(2025, 3, 10), 15075, "0000000042-6",
         "39991101600000150750000000042612341234567001", "39990.00007 00042.612341 12345.670017 1 10160000015075"},
        {"HSBC CNR", hsbc(QStringLiteral("CNR")), "42", QDate(2025, 3, 10), 15075, "0000000000042649",
         "39998101600000150751234567000000000004206952", "39991.23452 67000.000009 00042.069526 8 10160000015075"},
        {"Caixa RG", caixa(), "42", QDate(2025, 3, 10), 15075, "14/000000000000042-1",
         "10491101600000150751234560000100040000000420", "10491.23456 60000.100044 00000.004200 1 10160000015075"},
        {"Caixa SR", caixa(QStringLiteral("SR")), "42", QDate(2025, 3, 10), 15075, "24/000000000000042-0",
         "10497101600000150751234560000200040000000424", "10491.23456 60000.200042 00000.004242 7 10160000015075"},
        {"Santander", santander(), "42", QDate(2025, 3, 10), 15075, "000000000042-6",
         "03397101600000150759123456700000000004260101", "03399.12347 56700.000005 00042.601013 7 10160000015075"},
    };
    for (const BarCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const slip::SlipFace face = slip::slipFace(c.account, title(QString::fromLatin1(c.sequence), c.due, c.cents));
        EXPECT_EQ(face.nossoNumero, QString::fromLatin1(c.ourNumber));
        EXPECT_EQ(face.codigoBarras, QString::fromLatin1(c.barCode));
        EXPECT_EQ(face.linhaDigitavel, QString::fromLatin1(c.line));
    }
}

// Input that does not fit its field is refused, not cut, since the bar code's positions are fixed.
// 10000000000 cents is one more than ten digits hold. Agreements of 4, 6 and 7 digits pass in the
// cases above; 5 does not.
TEST(SlipBarCode, AValueBeyondTenDigitsOrAnUnfitAccountIsRefused)
{
    EXPECT_THROW(slip::slipFace(bradesco(), title(QStringLiteral("42"), QDate(2025, 3, 10), 10000000000LL)),
                 slip::Error);
    EXPECT_THROW(slip::slipFace(bancoDoBrasil(QStringLiteral("12345")), title()), slip::Error); // 5-digit agreement
    EXPECT_THROW(slip::slipFace(itau(), title(QStringLiteral("123456789"))), slip::Error); // 9 digits of 8
    slip::Beneficiary longAgency = bradesco();
    longAgency.agencia = QStringLiteral("12345");
    EXPECT_THROW(slip::slipFace(longAgency, title()), slip::Error);
    EXPECT_THROW(slip::slipFace(bradesco(), title(QStringLiteral("abc"))), slip::Error);
}

// `printed` is the number as the slip shows it, with wallet and check digit where the bank has
// them. `key` is the plain form, the same that readReturn gives in nossoNumero, so a returned
// title can be matched: 42 for Bradesco, 12345600042 for Banco do Brasil.
TEST(SlipOurNumber, CheckDigitsPerBankAndWallet)
{
    // The sequence steers the remainder. The digits of agreement 123456 weigh 134: sequence 5 adds
    // 10, and 144 leaves 1, hence X; 13 adds 9, and 143 leaves 0; 3 adds 6, and 140 leaves 8, so
    // the digit is 11 - 8 = 3. Bradesco's wallet 09 weighs 63: sequence 2 makes 67, which leaves
    // 1, hence P.
    const struct {
        const char* name;
        slip::Beneficiary account;
        const char* sequence;
        const char* printed;
        const char* key;
    } cases[] = {
        // Banco do Brasil: 11 digits, weights 2..9 from the right, 11 - remainder, 10 is X.
        {"BB 6: remainder 1 gives X", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")), "5",
         "12345600005-X", "12345600005"},
        {"BB 6: remainder 0 gives 0", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")), "13",
         "12345600013-0", "12345600013"},
        {"BB 6", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")), "3", "12345600003-3", "12345600003"},
        {"BB 4", bancoDoBrasil(QStringLiteral("1234"), QStringLiteral("16")), "99", "12340000099-2", "12340000099"},
        {"BB 7: no digit", bancoDoBrasil(QStringLiteral("7654321"), QStringLiteral("17")), "1", "76543210000000001",
         "76543210000000001"},
        // Bradesco: wallet + 11 digits, weights 2..7: remainder 1 gives P, 0 gives 0.
        {"Bradesco P", bradesco(), "2", "09/00000000002-P", "2"},
        {"Bradesco 0", bradesco(), "7", "09/00000000007-0", "7"},
        {"Bradesco", bradesco(), "6", "09/00000000006-2", "6"},
        // Itaú: modulo 10 over agency, account, wallet and number; 126 and 168 leave agency and account out.
        {"Itaú 112", itau(), "1", "112/00000001-0", "1"},
        {"Itaú 126", itau(QStringLiteral("126")), "1", "126/00000001-1", "1"},
        {"Itaú 168", itau(QStringLiteral("168")), "12345678", "168/12345678-7", "12345678"},
        // HSBC CSB: 10 digits, weights 2..7, remainders 0 and 1 give 0.
        {"HSBC CSB", hsbc(), "1", "0000000001-9", "1"},
        {"HSBC CSB remainder 1", hsbc(), "6", "0000000006-0", "6"},
        {"HSBC CSB remainder 0", hsbc(), "14", "0000000014-0", "14"},
        // Caixa: kind, 4 and 15 digits; 11 - remainder, above 9 gives 0.
        {"Caixa RG", caixa(), "1", "14/000000000000001-4", "14000000000000001"},
        {"Caixa RG remainder 0", caixa(), "3", "14/000000000000003-0", "14000000000000003"},
        {"Caixa RG remainder 1", caixa(), "9", "14/000000000000009-0", "14000000000000009"},
        {"Caixa SR", caixa(QStringLiteral("SR")), "1", "24/000000000000001-2", "24000000000000001"},
        // Santander: 12 digits, remainder 10 gives 1, 0 and 1 give 0.
        {"Santander", santander(), "1", "000000000001-9", "1"},
        {"Santander remainder 10", santander(), "5", "000000000005-1", "5"},
        {"Santander remainder 1", santander(), "6", "000000000006-0", "6"},
        {"Santander remainder 0", santander(), "14", "000000000014-0", "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const slip::OurNumber n = slip::ourNumber(c.account, QString::fromLatin1(c.sequence), QDate(2025, 3, 10));
        EXPECT_EQ(n.printed, QString::fromLatin1(c.printed));
        EXPECT_EQ(n.key(), QString::fromLatin1(c.key));
    }
}

TEST(SlipBanks, TheAccountsBanksWithTheirNumbersWalletsAndLayouts)
{
    ASSERT_EQ(slip::banks().size(), 6u);
    EXPECT_EQ(slip::bankNamed(QStringLiteral("CAIXA ECONÔMICA FEDERAL")), slip::Bank::Caixa);
    // Blanks around the name do not matter, and an unknown name gives no bank instead of an
    // exception.
    EXPECT_EQ(slip::bankNamed(QStringLiteral(" itaú ")), slip::Bank::Itau);
    EXPECT_FALSE(slip::bankNamed(QStringLiteral("SICOOB")));
    // The digit agrees with modulo 11: 3x2 + 3x3 = 15 leaves 4, and 11 - 4 = 7.
    EXPECT_EQ(slip::bankNumberWithDigit(slip::Bank::Santander), QStringLiteral("033-7"));
    EXPECT_EQ(slip::bankInfo(slip::Bank::Caixa).layouts, QStringList{QStringLiteral("c240")});
    EXPECT_EQ(slip::bankInfo(slip::Bank::Hsbc).wallets, (QStringList{QStringLiteral("CSB"), QStringLiteral("CNR")}));
}
