/*
 * Checks the rules that can stop a sale from being closed, called as plain functions on their
 * inputs. Each returns a Check that is empty when the sale may go on and otherwise carries a text,
 * the field concerned and, for split payments, the index of the part. The larger rules start from
 * an input that passes and then change single values, so a refusal can be traced to its cause.
 */
#include "sales/closing_rules.h"

#include <gtest/gtest.h>

using namespace closing::rules;
using base::Currency;

namespace {

// Turns an empty check into an empty text. Elsewhere a check is dereferenced directly, which is
// valid only where a refusal is certain.
QString textOf(const Check& c)
{
    return c ? c->text : QString();
}

} // namespace

TEST(ClosingRules, SaleWideChecks)
{
    EXPECT_FALSE(sellerRefusal(false, QString()));
    EXPECT_FALSE(sellerRefusal(true, QStringLiteral("5")));
    // An empty text, a blank and "0" all count as no seller.
    for (const char* none : {"", " ", "0"})
        EXPECT_EQ(textOf(sellerRefusal(true, QString::fromLatin1(none))),
                  QStringLiteral("ATENÇÃO... O Sistema foi configurado para somente permitir vendas informando o "
                                 "Vendedor."));
    EXPECT_FALSE(customerRefusal(true, QStringLiteral("ANA")));
    EXPECT_EQ(customerRefusal(true, QStringLiteral("  "))->field, Field::Customer);
    EXPECT_EQ(textOf(handOverRefusal(false, true)),
              QStringLiteral("O desconto informado na venda não é um número válido!"));
    EXPECT_EQ(textOf(handOverRefusal(true, false)), QStringLiteral("O código da venda não é um número válido!"));
    // The entry may equal the total; one cent more is refused.
    EXPECT_FALSE(entryRefusal(Currency::fromDouble(100), 100));
    EXPECT_TRUE(entryRefusal(Currency::fromDouble(100), 100.01));
    // 5 is what the salesperson may grant and 10 what was given. The authorization of 12 further
    // down covers the 10.
    const auto discount = discountRefusal(true, 5, 10, 0);
    ASSERT_TRUE(discount);
    EXPECT_EQ(discount->title, QStringLiteral("CONTROLE DE VENDAS"));
    EXPECT_TRUE(discount->text.contains(QStringLiteral("10,00% de Desconto.")));
    EXPECT_FALSE(discountRefusal(true, 5, 10, 12)); // an authorization allows it
    EXPECT_FALSE(discountRefusal(false, 5, 10, 0)); // no salesperson looked up
}

TEST(ClosingRules, CreditAndCash)
{
    // The first argument waives the limit, so 500 passes against an available 0.
    EXPECT_FALSE(creditRefusal(true, 0, 500));
    // Using up the limit exactly is allowed. The next case exceeds it by one cent.
    EXPECT_FALSE(creditRefusal(false, 500, 500));
    EXPECT_EQ(textOf(creditRefusal(false, 1234.5, 1234.51)),
              QStringLiteral("Esse cliente não está com Limite de Crédito Disponível para Comprar.Limite atual "
                             "Disponível [ 1.234,50 ] .Favor, consulte o Gerente e analise o limite para o Cliente!"));
    // As doubles, 10.1 + 0.2 falls just short of 10.3, so the rule has to compare rounded money or
    // it would refuse the exact amount.
    EXPECT_FALSE(cashRefusal(10.1 + 0.2, Currency::fromDouble(10.3)));
    EXPECT_EQ(cashRefusal(10, Currency::fromDouble(10.3))->field, Field::Cash);
    EXPECT_EQ(chequeRefusal(false)->field, Field::ChequeButton);
    EXPECT_EQ(cardRefusal(false, true)->field, Field::Card);
    EXPECT_EQ(cardRefusal(true, false)->field, Field::CardInstalments);
    EXPECT_FALSE(cardRefusal(true, true));
}

TEST(ClosingRules, CrediarioRefusesInItsOrder)
{
    CrediarioInput ok;
    ok.instalmentsChosen = true;
    ok.cliente = QStringLiteral("7");
    ok.financedTotal = 70;
    ok.entrada = 10;
    ok.parts = {20, 10, 0};
    ok.partChosen = {true, true, false};
    ok.total = Currency::fromDouble(100);
    // The entry of 10 and the parts of 20 and 10 leave 60 of the 100, exactly the available
    // credit. One cent less credit or one cent more in a part is therefore enough for a refusal
    // below.
    ok.saldo = 60;
    ok.planGenerated = true;
    EXPECT_FALSE(crediarioRefusal(ok));

    struct Case {
        const char* what;
        void (*change)(CrediarioInput&);
        Field field;
        // Index of the part refused; it stays 0 where no part is concerned.
        int part;
    };
    const Case cases[] = {
        {"instalments", [](CrediarioInput& i) { i.instalmentsChosen = false; }, Field::CrediarioInstalments, 0},
        {"customer", [](CrediarioInput& i) { i.cliente = QStringLiteral(" 0 "); }, Field::Customer, 0},
        {"sum", [](CrediarioInput& i) { i.parts[1] = 10.01; }, Field::CrediarioEntry, 0},
        {"credit", [](CrediarioInput& i) { i.saldo = 59.99; }, Field::None, 0},
        {"cheques", [](CrediarioInput& i) { i.chequeAsked = true; }, Field::CrediarioChequeButton, 0},
        {"part", [](CrediarioInput& i) { i.partChosen[1] = false; }, Field::CrediarioPartCard, 1},
        {"plan", [](CrediarioInput& i) { i.planGenerated = false; }, Field::CrediarioPlan, 0},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the changes don't pile up.
        CrediarioInput in = ok;
        c.change(in);
        const Check refusal = crediarioRefusal(in);
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->field, c.field) << c.what;
        EXPECT_EQ(refusal->part, c.part) << c.what;
    }
    CrediarioInput noLimit = ok;
    noLimit.saldo = 0;
    // Without a limit, an available credit of 0 no longer matters.
    noLimit.semLimite = true;
    EXPECT_FALSE(crediarioRefusal(noLimit));
}

TEST(ClosingRules, MultipleAndRotating)
{
    MultipleInput m;
    m.parts = {40, 30, 20, 0};
    // The fourth part is 0 and may stay unchosen; the amounts 40, 30, 20 and the entry of 10 make
    // the 100.
    m.partChosen = {true, true, true, false};
    m.entrada = 10;
    m.total = Currency::fromDouble(100);
    EXPECT_FALSE(multipleRefusal(m));
    // The third part still has its 20 but no choice, so index 2 is refused.
    m.partChosen[2] = false;
    EXPECT_EQ(multipleRefusal(m)->part, 2);
    m.partChosen[2] = true;
    m.entrada = 9.99;
    EXPECT_EQ(multipleRefusal(m)->field, Field::MultipleEntry);
    // The entry is still one cent short, so this also shows that the cheque check comes before the
    // sum.
    m.chequeAsked = true;
    EXPECT_EQ(multipleRefusal(m)->field, Field::MultipleChequeButton);

    RotatingInput r{QStringLiteral("12"), 10, 60, false, 500};
    EXPECT_FALSE(rotatingRefusal(r));
    r.dueDay = 0;
    EXPECT_TRUE(rotatingRefusal(r)->text.startsWith(QStringLiteral("Esse cliente não está com a Data de Vencimento")));
    // The due day is still 0, yet the customer is reported: that check comes first.
    r.cliente = QStringLiteral("0");
    EXPECT_EQ(rotatingRefusal(r)->field, Field::Customer);
    // 600 exceeds the available 500, while customer and due day are valid again.
    r = {QStringLiteral("12"), 10, 600, false, 500};
    EXPECT_TRUE(rotatingRefusal(r)->text.startsWith(QStringLiteral("Esse cliente não está com Limite")));
}
