// Amounts in words of the calculator.

#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QLabel>

#include "calculator/valorpor.h"

namespace {

// The text is held as UTF-8 bytes and converted before the comparison.
struct Words {
    double amount;
    const char* text;
};

class AmountInWords : public ::testing::TestWithParam<Words> {};

TEST_P(AmountInWords, Spells)
{
    // A new component for each case, so no text is left over from the amount before.
    TValorPorExtenso ve;
    ve.setValor(GetParam().amount);
    EXPECT_EQ(ve.texto(), QString::fromUtf8(GetParam().text));
}

// The words are expected without accents. Cents alone read "DE REAL", and an even million or
// billion takes "DE REAIS", while two million does not. There is no word above the billion: larger
// amounts count in thousands of billions. The amount is rounded to cents first, so 1.999 reads as
// two and 0.004 as zero. 1.005 lies slightly below its written value in binary, yet it must read
// as one cent, as on the display.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWords,
    ::testing::Values(Words{0.01, "UM CENTAVO DE REAL"}, Words{0.50, "CINQUENTA CENTAVOS DE REAL"},
                      Words{1.00, "UM REAL"}, Words{1.50, "UM REAL, CINQUENTA CENTAVOS"},
                      Words{2.50, "DOIS REAIS, CINQUENTA CENTAVOS"}, Words{14, "CATORZE REAIS"},
                      Words{17, "DEZESSETE REAIS"}, Words{100, "CEM REAIS"}, Words{101, "CENTO E UM REAIS"},
                      Words{115, "CENTO E QUINZE REAIS"}, Words{1000, "UM MIL REAIS"}, Words{1001, "UM MIL E UM REAIS"},
                      Words{1234, "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS"}, Words{1000000, "UM MILHAO DE REAIS"},
                      Words{2000000, "DOIS MILHOES REAIS"}, Words{2000000.10, "DOIS MILHOES REAIS, DEZ CENTAVOS"},
                      Words{1234567.89,
                            "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL E QUINHENTOS E SESSENTA E SETE REAIS, "
                            "OITENTA E NOVE CENTAVOS"},
                      Words{999999999.99,
                            "NOVECENTOS E NOVENTA E NOVE MILHOES, NOVECENTOS E NOVENTA E NOVE MIL E NOVECENTOS "
                            "E NOVENTA E NOVE REAIS, NOVENTA E NOVE CENTAVOS"},
                      Words{1000000000, "UM BILHAO DE REAIS"}, Words{3000000000.0, "TRES BILHOES REAIS"},
                      Words{1.999, "DOIS REAIS"}, Words{0.004, "ZERO REAIS"},
                      Words{999999999999999.0,
                            "NOVECENTOS E NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE BILHOES, NOVECENTOS E "
                            "NOVENTA E NOVE MILHOES, NOVECENTOS E NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE "
                            "REAIS"},
                      // The cents the display shows: 1,005 shows as 1,01.
                      Words{1.005, "UM REAL, UM CENTAVO"}, Words{0.285, "VINTE E NOVE CENTAVOS DE REAL"}));

TEST(ValorPorExtenso, NewComponentAndZeroReadZeroReais)
{
    TValorPorExtenso ve;
    EXPECT_EQ(ve.texto(), "ZERO REAIS");
    ve.setValor(5);
    // Going back from 5 shows that zero is spelled again, and not merely the text a new component
    // starts with.
    ve.setValor(0);
    EXPECT_EQ(ve.texto(), "ZERO REAIS");
}

TEST(ValorPorExtenso, LabelIsWrittenOnlyOnAChange)
{
    TValorPorExtenso ve;
    QLabel label;
    // Attaching a label fills it at once, without waiting for the next amount.
    ve.setLabelAssociado(&label);
    EXPECT_EQ(label.text(), "ZERO REAIS");
    ve.setValor(2);
    EXPECT_EQ(label.text(), "DOIS REAIS");
    // A marker: as long as it is still there, the component has not written to the label.
    label.setText("typed");
    ve.setValor(2);
    EXPECT_EQ(label.text(), "typed");
    ve.setMoedaNoPlural("reais"); // same word, other case
    EXPECT_EQ(label.text(), "typed");
    // A really different word counts as a change, so the label is rewritten with the amount kept
    // from before, 2.
    ve.setMoedaNoPlural("DOLARES");
    EXPECT_EQ(label.text(), "DOIS DOLARES");
}

TEST(ValorPorExtenso, LowerCaseCoversCurrencyWords)
{
    TValorPorExtenso ve;
    // The setting covers the number words and both currency words, whole units as well as cents.
    ve.setTipoDoTexto(ttMinuscula);
    ve.setValor(1.5);
    EXPECT_EQ(ve.texto(), "um real, cinquenta centavos");
}

TEST(ValorPorExtenso, RefusesNegativeAndTooLargeAmountsKeepingText)
{
    TValorPorExtenso ve;
    ve.setValor(3);
    try {
        ve.setValor(-1);
        // Reached only if the negative amount was accepted; the catch block then never runs.
        FAIL() << "negative accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), TValorPorExtenso::kNegativeMessage);
    }
    // The two upper cases check only the type of the exception. The limit applies to the amount as
    // displayed, so a value just under it that is shown as the next round number is refused too.
    EXPECT_THROW(ve.setValor(1e16), std::invalid_argument);
    EXPECT_THROW(ve.setValor(999999999999999.9), std::invalid_argument); // shows as 1.000.000.000.000.000,00
    // A refused amount changes neither the stored value nor the words, so both still belong to 3.
    EXPECT_EQ(ve.Valor(), 3);
    EXPECT_EQ(ve.texto(), "TRES REAIS");
}

TEST(ValorPorExtenso, ForgetsADestroyedLabel)
{
    TValorPorExtenso ve;
    {
        QLabel label;
        ve.setLabelAssociado(&label);
    }
    // The pointer must be cleared by the label's destruction itself, before any other call is made
    // on the component.
    EXPECT_EQ(ve.LabelAssociado(), nullptr);
    ve.setValor(7); // no write into a dead label
    EXPECT_EQ(ve.texto(), "SETE REAIS");
}

} // namespace
