/*
 * Checks how money amounts are spelled out in Portuguese, first through valorPorExtenso() with a
 * table of amounts, then through TVrkExtenso, whose setters each rebuild its text. Number words
 * come out in capitals without accents, while the currency names appear as given. Zero, a negative
 * amount and 1e9 give an empty text.
 */
#include "shell/vrk_extenso.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double valor;
    const char* extenso;
};

// The singular goes with a whole part of one: 1.50 says "Real", 2 says "Reais".
QString emReais(double valor)
{
    return shell::valorPorExtenso(valor, QStringLiteral("Real"), QStringLiteral("Reais"));
}

} // namespace

TEST(Extenso, SpellsTheAmountsOfAReceipt)
{
    // "DE" precedes the currency only after whole millions: 1000000 has it, 1000500 does not.
    // Below one unit the currency is left out.
    const Case cases[] = {
        {0, ""},
        {0.01, "UM CENTAVO"},
        {0.05, "CINCO CENTAVOS"},
        {0.99, "NOVENTA E NOVE CENTAVOS"},
        {1, "UM Real"},
        {1.50, "UM Real E CINQUENTA CENTAVOS"},
        {1.99, "UM Real E NOVENTA E NOVE CENTAVOS"},
        {2, "DOIS Reais"},
        {17, "DEZESETE Reais"},
        {21.50, "VINTE E UM Reais E CINQUENTA CENTAVOS"},
        {100, "CEM Reais"},
        {101, "CENTO E UM Reais"},
        {115, "CENTO E QUINZE Reais"},
        {150, "CENTO E CINQUENTA Reais"},
        {1000, "UM MIL Reais"},
        {1001, "UM MIL E UM Reais"},
        {1234, "UM MIL E DUZENTOS E TRINTA E QUATRO Reais"},
        {2000, "DOIS MIL Reais"},
        {100000, "CEM MIL Reais"},
        {1000000, "UM MILHAO DE Reais"},
        {2000000, "DOIS MILHOES DE Reais"},
        {1000500, "UM MILHAO E QUINHENTOS Reais"},
        {2100000, "DOIS MILHOES E CEM MIL Reais"},
        {2500000.75, "DOIS MILHOES E QUINHENTOS MIL Reais E SETENTA E CINCO CENTAVOS"},
        // No joining word after the millions before a thousands group above 100.
        {999999999.99,
         "NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS E NOVENTA E NOVE MIL E NOVECENTOS E "
         "NOVENTA E NOVE Reais E NOVENTA E NOVE CENTAVOS"},
        {1e9, ""},
        {-5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emReais(c.valor), QString::fromUtf8(c.extenso)) << c.valor;
}

TEST(Extenso, EverySetterRebuildsTheText)
{
    TVrkExtenso extenso;
    EXPECT_TRUE(extenso.Extenso.isEmpty());
    extenso.SetValor(2);
    // The trailing space is the gap before a currency name that is not set yet.
    EXPECT_EQ(extenso.Extenso, QStringLiteral("DOIS "));
    extenso.SetMoedaPlural(QStringLiteral("Reais"));
    EXPECT_EQ(extenso.Extenso, QStringLiteral("DOIS Reais"));
    extenso.SetMoedaSingular(QStringLiteral("Real"));
    extenso.SetValor(1);
    EXPECT_EQ(extenso.Extenso, QStringLiteral("UM Real"));
    extenso.Extenso = QStringLiteral("escrito");
    EXPECT_EQ(extenso.Extenso, QStringLiteral("escrito"));
}
