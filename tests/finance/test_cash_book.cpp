// The cash book's day in the ledger: totals per operator, the carried
// balance, the change and move of an entry, and nothing written when a step
// fails.

#include "books_fixture.h"

#include "ledger/cash_book.h"
#include "platform/db/error.h"

namespace {

using qn::test::BooksTest;

// Each test talks to the ledger functions over the fixture's connection and then checks the result
// through the day's totals or straight from CAIXA.
class CashBook : public BooksTest {
protected:
    // Builds a new reader for each call, so no figure can be left over from an earlier reading.
    ledger::CashDayTotals totals(const QDate& day, qint64 op)
    {
        ledger::CashDayReader reader(dm->CONEX);
        return reader.totals(day, op);
    }
    double money(base::Currency c) { return c.toDouble(); }
    // Counts carried balances by their mark, DOC_ORIG = 'SLD_ANT'. A day that has been carried
    // into must hold one at most.
    int carried() { return int(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE DOC_ORIG = 'SLD_ANT'"))); }
};

TEST_F(CashBook, TotalsSplitTheOperatorFromTheOthersAndLeaveBarterOut)
{
    const int outro = addOperator(QStringLiteral("OUTRO"), QStringLiteral("y"), 4);
    addCash(hoje, QStringLiteral("C"), 100, operador);
    addCash(hoje, QStringLiteral("D"), 30, operador);
    addCash(hoje, QStringLiteral("C"), 50, outro);
    addCash(hoje, QStringLiteral("D"), 5, outro);
    // 999 is large enough to spoil any sum it slipped into. The entry of the day before, 700,
    // guards the date filter in the same way.
    addCash(hoje, QStringLiteral("C"), 999, operador, QStringLiteral("Permuta"));
    addCash(hoje.addDays(-1), QStringLiteral("C"), 700, operador);

    const ledger::CashDayTotals mine = totals(hoje, operador);
    EXPECT_DOUBLE_EQ(money(mine.credit), 100);
    EXPECT_DOUBLE_EQ(money(mine.debit), 30);
    EXPECT_DOUBLE_EQ(money(mine.otherCredit), 50);
    EXPECT_DOUBLE_EQ(money(mine.otherDebit), 5);
    // The total nets both sides: 100 - 30 + 50 - 5 = 115.
    EXPECT_DOUBLE_EQ(money(mine.total()), 115);

    // Code 0 matches none of the operators here, so all amounts move to the "other" side: credit
    // 100 + 50, debit 30 + 5. The total must not change with the point of view.
    const ledger::CashDayTotals todos = totals(hoje, 0);
    EXPECT_DOUBLE_EQ(money(todos.credit), 0);
    EXPECT_DOUBLE_EQ(money(todos.otherCredit), 150);
    EXPECT_DOUBLE_EQ(money(todos.otherDebit), 35);
    EXPECT_DOUBLE_EQ(money(todos.total()), 115);

    // A day without entries gives zeros, not an error or an empty result.
    const ledger::CashDayTotals vazio = totals(hoje.addDays(1), operador);
    EXPECT_TRUE(vazio.total().isZero());
    EXPECT_TRUE(vazio.credit.isZero());
}

TEST_F(CashBook, TheCarriedBalanceIncludesBarterAndIsReplacedNotRepeated)
{
    const QDate ontem = hoje.addDays(-1);
    // With no earlier entries there is nothing to carry, which is told apart from a balance that
    // comes to zero.
    EXPECT_EQ(ledger::carryPreviousBalance(dm->CONEX, hoje, operador).outcome, ledger::CarryOutcome::NoHistory);

    addCash(ontem.addDays(-3), QStringLiteral("C"), 1000, operador); // an older day does not count
    addCash(ontem, QStringLiteral("C"), 200, operador);
    addCash(ontem, QStringLiteral("C"), 40, operador, QStringLiteral("Permuta"));
    // Barter, left out of the day's totals, does count in the carry: 200 + 40 - 15.5 = 224.5.
    addCash(ontem, QStringLiteral("D"), 15.5, operador);
    ledger::CarryResult first = ledger::carryPreviousBalance(dm->CONEX, hoje, operador);
    EXPECT_EQ(first.outcome, ledger::CarryOutcome::Inserted);
    EXPECT_EQ(first.from, ontem);
    EXPECT_DOUBLE_EQ(money(first.balance), 224.5);
    EXPECT_EQ(
        text(QStringLiteral("SELECT DESCRICAO FROM CAIXA WHERE SEQ = %1").arg(first.seq)),
        QStringLiteral("****** SALDO ANTERIOR ( DIA: %1 ) ******").arg(ontem.toString(QStringLiteral("dd/MM/yy"))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CATEGORIA FROM CAIXA WHERE SEQ = %1").arg(first.seq)), 18);
    // The carried entry is an ordinary credit of the new day, so the totals pick it up.
    EXPECT_DOUBLE_EQ(money(totals(hoje, operador).credit), 224.5);

    // Yesterday changes; the second carry brings the same entry up to date.
    const int outro = addOperator(QStringLiteral("OUTRO"), QStringLiteral("y"), 2);
    addCash(ontem, QStringLiteral("D"), 24.5, operador);
    // Carried again by another operator, the entry keeps its SEQ, and the result names the
    // operator it belonged to before.
    const ledger::CarryResult again = ledger::carryPreviousBalance(dm->CONEX, hoje, outro);
    EXPECT_EQ(again.outcome, ledger::CarryOutcome::Replaced);
    EXPECT_EQ(again.seq, first.seq);
    EXPECT_EQ(again.replacedOperator, operador);
    EXPECT_EQ(carried(), 1);
    // Yesterday now comes to 224.5 - 24.5 = 200. A second entry beside the first would have given
    // 424.5.
    EXPECT_DOUBLE_EQ(money(totals(hoje, 0).total()), 200);
}

TEST_F(CashBook, ANegativeOrZeroCarry)
{
    const QDate ontem = hoje.addDays(-1);
    addCash(ontem, QStringLiteral("C"), 10, operador);
    addCash(ontem, QStringLiteral("D"), 10, operador);
    // 10 - 10 leaves nothing to carry: no entry is written, and the two rows are yesterday's own.
    EXPECT_EQ(ledger::carryPreviousBalance(dm->CONEX, hoje, operador).outcome, ledger::CarryOutcome::Zero);
    EXPECT_EQ(rowCount("CAIXA"), 2);

    addCash(ontem, QStringLiteral("D"), 25, operador);
    const ledger::CarryResult r = ledger::carryPreviousBalance(dm->CONEX, hoje, operador);
    ASSERT_EQ(r.outcome, ledger::CarryOutcome::Inserted);
    // A balance of 10 - 10 - 25 = -25 is kept as a credit with VALOR 0 and the negative amount in
    // TOTAL_PG. Code that reads VALOR or TIPO alone would miss the minus.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM CAIXA WHERE SEQ = %1").arg(r.seq)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PG FROM CAIXA WHERE SEQ = %1").arg(r.seq)), -25);
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO FROM CAIXA WHERE SEQ = %1").arg(r.seq)), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(money(totals(hoje, operador).balance()), -25);
}

TEST_F(CashBook, ACarryIntoAPastDayTakesTheDayBeforeIt)
{
    // Carrying into yesterday must not count yesterday itself (its own
    // carried balance would be added again at every press).
    const QDate ontem = hoje.addDays(-1);
    addCash(ontem.addDays(-1), QStringLiteral("C"), 80, operador);
    addCash(ontem, QStringLiteral("C"), 20, operador);
    const ledger::CarryResult r = ledger::carryPreviousBalance(dm->CONEX, ontem, operador);
    EXPECT_EQ(r.from, ontem.addDays(-1));
    EXPECT_DOUBLE_EQ(money(r.balance), 80);
    // Carrying a second time must change nothing: the day's credit stays at 80 carried plus its
    // own 20.
    ledger::carryPreviousBalance(dm->CONEX, ontem, operador);
    EXPECT_DOUBLE_EQ(money(totals(ontem, operador).credit), 100);
}

TEST_F(CashBook, AChangeRewritesTheEntryAndAMoveKeepsItsCategory)
{
    // Entered under operator 99 with category 17, so the rewrite can be seen to change the first
    // and keep the second.
    const qint64 venda = addCash(hoje, QStringLiteral("C"), 50, 99, QStringLiteral("Cartão"), 17);
    // Customer and origin are filled in beforehand to show that a rewrite clears them.
    exec(QStringLiteral("UPDATE CAIXA SET COD_CLI = 7, DOC_ORIG = '123' WHERE SEQ = %1").arg(venda));

    // An empty category (std::nullopt) means "keep the one stored"; the other values replace what
    // the entry held.
    ledger::CashRewrite move{venda,
                             hoje.addDays(2),
                             QStringLiteral("VENDA"),
                             50,
                             QStringLiteral("Cartão"),
                             std::nullopt,
                             ledger::Direction::Credit,
                             operador};
    // ASSERT, because the next line dereferences what is read back.
    ASSERT_TRUE(ledger::rewriteCashEntry(dm->CONEX, move));
    const ledger::CashEntry moved = *ledger::readCashEntry(dm->CONEX, venda);
    EXPECT_EQ(moved.day, hoje.addDays(2));
    // The day and the movement date must move together.
    EXPECT_EQ(moved.movement, hoje.addDays(2));
    EXPECT_EQ(moved.category, 17);
    EXPECT_EQ(moved.customer, 0);
    EXPECT_TRUE(moved.origin.isEmpty());
    EXPECT_EQ(moved.operatorCode, operador);
    EXPECT_DOUBLE_EQ(moved.value, 50);

    // Starts from the move and now names a category, so 17 gives way to 16.
    ledger::CashRewrite change = move;
    change.day = hoje;
    change.amount = 45;
    change.category = 16;
    change.direction = ledger::Direction::Debit;
    ASSERT_TRUE(ledger::rewriteCashEntry(dm->CONEX, change));
    const ledger::CashEntry changed = *ledger::readCashEntry(dm->CONEX, venda);
    EXPECT_EQ(changed.category, 16);
    EXPECT_EQ(changed.direction, ledger::Direction::Debit);
    EXPECT_DOUBLE_EQ(changed.total, 45);

    // Deleted meanwhile (another terminal): nothing comes back to life.
    ledger::deleteCashEntry(dm->CONEX, venda);
    // A rewrite returns false when its entry is gone and must not insert it anew; a caller has to
    // look at the result.
    EXPECT_FALSE(ledger::rewriteCashEntry(dm->CONEX, change));
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

TEST_F(CashBook, AFailedStepWritesNothing)
{
    const QDate ontem = hoje.addDays(-1);
    const qint64 seq = addCash(ontem, QStringLiteral("C"), 60, operador);
    const qint64 carriedBefore = ledger::carryPreviousBalance(dm->CONEX, hoje, operador).seq;
    // Added after the carry so that repeating it would write 100 in place of 60. Without this, a
    // write that slipped through would leave the same figure and go unnoticed.
    addCash(ontem, QStringLiteral("C"), 40, operador);
    const int rows = rowCount("CAIXA");

    // A new entry and a first carry insert; a change and a second carry update.
    struct Case {
        // Says which kind of write on CAIXA is made to fail; it has to match what the step does,
        // or the step would not throw.
        const char* timing;
        std::function<void()> step;
    };
    ledger::CashEntry nova;
    nova.day = hoje;
    nova.movement = hoje;
    nova.description = QStringLiteral("NOVA");
    nova.value = nova.total = 5;
    nova.kind = QStringLiteral("Dinheiro");
    nova.category = 16;
    nova.operatorCode = operador;
    // The carry into tomorrow finds no carried entry there and so inserts, while the one into
    // today finds the entry made above and updates it. The lambdas capture by reference, which
    // holds because they run within this test.
    const Case cases[] = {
        {"BEFORE INSERT", [&] { ledger::addCashEntry(dm->CONEX, nova); }},
        {"BEFORE INSERT", [&] { ledger::carryPreviousBalance(dm->CONEX, hoje.addDays(1), operador); }},
        {"BEFORE UPDATE",
         [&] {
             ledger::rewriteCashEntry(
                 dm->CONEX,
                 {seq, hoje, QStringLiteral("X"), 1, QStringLiteral("Cheque"), 16, ledger::Direction::Debit, operador});
         }},
        {"BEFORE UPDATE", [&] { ledger::carryPreviousBalance(dm->CONEX, hoje, operador); }},
    };
    for (const Case& c : cases) {
        failOn(QStringLiteral("CAIXA"), QString::fromLatin1(c.timing));
        EXPECT_THROW(c.step(), db::Error) << c.timing;
        // Lifted after each step, so that every case runs under its own failure alone.
        stopFailing();
        // The number of rows shows that nothing was inserted, and the two amounts of 60 that
        // neither the original entry nor the carried one was altered.
        EXPECT_EQ(rowCount("CAIXA"), rows) << c.timing;
        EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PG FROM CAIXA WHERE SEQ = %1").arg(seq)), 60) << c.timing;
        EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PG FROM CAIXA WHERE SEQ = %1").arg(carriedBefore)), 60)
            << c.timing;
    }
}

} // namespace
