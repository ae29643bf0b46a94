// The quotes' writes and their arithmetic without the window: each write whole
// or nothing, each line written once, a stale quote never written over.

#include "order_fixture.h"

#include "sales/quotes/quote_math.h"
#include "sales/quotes/quote_store.h"

using namespace sales::quotes;
using base::Currency;
using salestest::OrderTest;

namespace {

// Gives the tests a ready quote and a count of what is stored. The windows play no part: the store
// functions are called directly on the fixture's connection.
class QuoteStore : public OrderTest {
protected:
    // Builds an unstored quote under a newly drawn number, so two calls never stand for the same
    // quote. The figures agree: 2 x 100 less 10 % (20) is 180 for the products, and 80 + 25 is 105
    // for the services. The leading 0 in a line is its autocod, meaning not stored yet.
    Quote quote(const QString& tipo)
    {
        Quote q;
        q.head.numero = drawQuoteNumber(dm->CONEX);
        q.head.cliente = 9;
        q.head.nomeCliente = QStringLiteral("CARLOS");
        q.head.data = QDate(2025, 5, 2);
        q.head.tipo = tipo;
        q.head.indDesc = 10;
        q.head.desc = 20;
        q.head.totalProd = 180;
        q.head.totalServ = 105;
        q.produtos = {{0, 1, QStringLiteral("TELA 15"), 2, 100, 0}};
        q.servicos = {{0, 1, QStringLiteral("TROCA DE TELA"), 1, 80, 80}, {0, 2, QStringLiteral("LIMPEZA"), 1, 25, 25}};
        return q;
    }
    // Header, product and service rows together. The quote above with both kinds of line counts 1
    // + 1 + 2 = 4.
    int rows() { return rowCount("ORCA_M") + rowCount("ORCA") + rowCount("ORCA_SERV"); }
};

} // namespace

TEST(QuoteMath, DiscountsFollowWhicheverIsTyped)
{
    struct Case {
        const char* name;
        PartTotals got;
        double desc, total, pct;
    };
    const Currency c3333 = Currency::fromDouble(33.33);
    // Ten per cent of 33.33 is 3.333: products round it to 3.33 and leave 30.00, services keep it
    // and leave 29.997. An amount of 5 on 30 gives 16.667 %. With no subtotal there is nothing to
    // divide by, so the percent is 0 although the total goes to -5. In the afterLines() case with
    // a percent, the 9 passed in gives way to 3.33.
    const Case cases[] = {
        {"products percent: cents, ties to even", byPercent(Part::Produtos, c3333, 10), 3.33, 30.00, 10},
        {"services percent: not rounded", byPercent(Part::Servicos, c3333, 10), 3.333, 29.997, 10},
        {"amount gives a 3-decimal percent", byDiscount(Currency::fromDouble(30), Currency::fromDouble(5)), 5, 25,
         16.667},
        {"amount on no subtotal: 0 %", byDiscount(Currency(), Currency::fromDouble(5)), 5, -5, 0},
        {"after lines, the percent leads", afterLines(Part::Produtos, c3333, 10, Currency::fromDouble(9)), 3.33, 30,
         10},
        {"after lines, no percent keeps the amount", afterLines(Part::Produtos, c3333, 0, Currency()), 0, 33.33, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.got.desc.toDouble(), c.desc) << c.name;
        EXPECT_DOUBLE_EQ(c.got.total.toDouble(), c.total) << c.name;
        EXPECT_DOUBLE_EQ(c.got.pct, c.pct) << c.name;
    }
}

TEST_F(QuoteStore, StoredQuoteReadsBackAndEachLineIsWrittenOnce)
{
    const Quote q = quote(kTipoProdutosServicos);
    // The empty second member is the stamp: a quote never stored has none. The result brings back
    // the quote with its new autocod values and the stamp to hand in at the next store.
    Saved first = saveQuote(dm->CONEX, {q, {}});
    ASSERT_EQ(first.result.outcome, Outcome::Done);
    ASSERT_FALSE(first.stamp.isEmpty());
    for (const auto& s : first.quote.servicos)
        EXPECT_GT(s.autocod, 0);

    const auto back = readQuote(dm->CONEX, q.head.numero);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->head.tipo, kTipoProdutosServicos);
    EXPECT_EQ(back->head.nomeCliente, QStringLiteral("CARLOS"));
    EXPECT_DOUBLE_EQ(back->head.indDesc, 10);
    // quote() sets no validade, so it has to come back as no date and not as some default day.
    EXPECT_FALSE(back->head.validade.isValid());
    ASSERT_EQ(back->produtos.size(), 1u);
    EXPECT_EQ(back->produtos[0].nome, QStringLiteral("TELA 15"));
    ASSERT_EQ(back->servicos.size(), 2u);
    EXPECT_EQ(back->servicos[1].descricao, QStringLiteral("LIMPEZA"));
    // A quote is a document only: no stock moves.
    EXPECT_DOUBLE_EQ(stock(1), 10);

    // Stored again as returned, with one product line more.
    Quote again = first.quote;
    again.produtos.push_back({0, 2, QStringLiteral("PARAFUSO"), 4, 1.5, 0});
    // The line already stored carries its autocod and the added one has 0, which tells the two
    // apart. Starting again from q instead of first.quote would lose that.
    const Saved second = saveQuote(dm->CONEX, {again, first.stamp});
    ASSERT_EQ(second.result.outcome, Outcome::Done);
    // One old line and one new; a third row would mean the old one had been inserted again.
    EXPECT_EQ(rowCount("ORCA"), 2);
    EXPECT_EQ(rowCount("ORCA_SERV"), 2);

    // A line taken off the screen goes from the database with the next store.
    Quote fewer = second.quote;
    fewer.servicos.pop_back();
    ASSERT_EQ(saveQuote(dm->CONEX, {fewer, second.stamp}).result.outcome, Outcome::Done);
    EXPECT_EQ(rowCount("ORCA_SERV"), 1);
}

TEST_F(QuoteStore, AProductsQuoteNeverStoresServiceLines)
{
    // The type decides what is written, not the lists: both service lines are still in q, yet
    // ORCA_SERV stays empty.
    const Quote q = quote(kTipoProdutos); // service lines typed before the type was changed
    ASSERT_EQ(saveQuote(dm->CONEX, {q, {}}).result.outcome, Outcome::Done);
    EXPECT_EQ(rowCount("ORCA"), 1);
    EXPECT_EQ(rowCount("ORCA_SERV"), 0);
}

TEST_F(QuoteStore, AFailureAtEachStepLeavesNothing)
{
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ORCA 'recusado'"));
    // One trigger for each table a quote is written to. The last one lets service 1 through and
    // refuses service 2, so a quote already partly written has to be undone.
    const char* triggers[] = {
        "FOR ORCA_M BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ORCA; END",
        "FOR ORCA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ORCA; END",
        "FOR ORCA_SERV BEFORE INSERT AS BEGIN IF (NEW.COD_SERV = 2) THEN EXCEPTION E_TESTE_ORCA; END",
    };
    const Quote q = quote(kTipoProdutosServicos);
    for (const char* trigger : triggers) {
        exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO ") + QString::fromLatin1(trigger));
        const Saved s = saveQuote(dm->CONEX, {q, {}});
        // Dropped before the checks, because a failed ASSERT leaves the test at once, and the next
        // round creates a trigger of the same name.
        exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
        EXPECT_EQ(s.result.outcome, Outcome::Failed) << trigger;
        ASSERT_EQ(s.result.falhas.size(), 1) << trigger;
        EXPECT_TRUE(s.result.falhas[0].startsWith(QStringLiteral("Falha"))) << trigger;
        EXPECT_EQ(rows(), 0) << trigger;
        // The window keeps its lines as they were, unstored.
        EXPECT_EQ(s.quote.servicos[0].autocod, 0) << trigger;
    }

    // The number is still the one from the failed tries. Had any of them left its header behind,
    // this store would be refused as Changed.
    const Saved stored = saveQuote(dm->CONEX, {q, {}});
    ASSERT_EQ(stored.result.outcome, Outcome::Done);
    // Deleting fails as a whole too.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO FOR ORCA_M BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_ORCA; END"));
    EXPECT_EQ(deleteQuote(dm->CONEX, q.head.numero, stored.stamp).outcome, Outcome::Failed);
    exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
    EXPECT_EQ(rows(), 4);
    // The same stamp is still good, since the failed delete changed nothing in the quote.
    EXPECT_EQ(deleteQuote(dm->CONEX, q.head.numero, stored.stamp).outcome, Outcome::Done);
    EXPECT_EQ(rows(), 0);
}

TEST_F(QuoteStore, RemovingAProductLineStoresTheNewTotalsWithIt)
{
    Quote q = quote(kTipoProdutos);
    q.produtos.push_back({0, 2, QStringLiteral("PARAFUSO"), 4, 1.5, 0});
    Saved s = saveQuote(dm->CONEX, {q, {}});
    ASSERT_EQ(s.result.outcome, Outcome::Done);

    // The line is named by its autocod, which only the quote returned by saveQuote() has; in q it
    // is still 0.
    LineRemoval r{s.quote.head, s.stamp, s.quote.produtos[1].autocod};
    // Different from the 180 stored first, so reading 186 back proves that the header was written
    // along with the removal.
    r.head.totalProd = 186;
    // A failing total write keeps the line.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ORCA 'recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO FOR ORCA_M BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_ORCA; END"));
    EXPECT_EQ(removeProductLine(dm->CONEX, r).result.outcome, Outcome::Failed);
    exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
    EXPECT_EQ(rowCount("ORCA"), 2);

    // The same request works once the trigger is gone, so the failed try did not use up the stamp.
    const Saved after = removeProductLine(dm->CONEX, r);
    ASSERT_EQ(after.result.outcome, Outcome::Done);
    EXPECT_EQ(rowCount("ORCA"), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_G_ORCM FROM ORCA_M"), 186);

    // The last line of a products quote takes the quote with it.
    const Saved last = removeProductLine(dm->CONEX, {r.head, after.stamp, s.quote.produtos[0].autocod});
    ASSERT_EQ(last.result.outcome, Outcome::Done);
    // With the quote gone there is nothing left to compare a stamp with, so it comes back empty.
    EXPECT_TRUE(last.stamp.isEmpty());
    EXPECT_EQ(rows(), 0);
}

// Two copies start from the same stamp. The first one stored makes that stamp stale, and from then
// on the other can neither store nor delete.
TEST_F(QuoteStore, AQuoteChangedElsewhereIsNotWrittenOver)
{
    const Saved s = saveQuote(dm->CONEX, {quote(kTipoProdutosServicos), {}});
    ASSERT_EQ(s.result.outcome, Outcome::Done);
    // Another terminal added a line meanwhile.
    Quote other = s.quote;
    other.produtos.push_back({0, 2, QStringLiteral("PARAFUSO"), 1, 1.5, 0});
    ASSERT_EQ(saveQuote(dm->CONEX, {other, s.stamp}).result.outcome, Outcome::Done);

    Quote mine = s.quote;
    mine.head.obs = QStringLiteral("MINHA");
    EXPECT_EQ(saveQuote(dm->CONEX, {mine, s.stamp}).result.outcome, Outcome::Changed);
    EXPECT_EQ(deleteQuote(dm->CONEX, mine.head.numero, s.stamp).outcome, Outcome::Changed);
    // Both product lines are still there, so neither refused call touched the other terminal's
    // work.
    EXPECT_EQ(rowCount("ORCA"), 2);
    // A new quote whose number is taken is refused as well.
    EXPECT_EQ(saveQuote(dm->CONEX, {mine, {}}).result.outcome, Outcome::Changed);
}
