// Two terminals on one cash day through the private server: entries written
// at once are all kept and summed, carried balances take turns (one entry,
// the last balance), and a change of an entry deleted at the other terminal
// is refused instead of bringing it back; two terminals settling one payable
// in part leave one settlement and one remainder.

#include "books_fixture.h"

#include "ledger/cash_book.h"
#include "ledger/payable_operations.h"
#include "platform/base/format.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/private_server.h"

#include <QDeadlineTimer>
#include <QThread>

#include <thread>

namespace {

using qn::test::BooksTest;

// Plays two terminals with two connections: dm->CONEX in the test's thread and second in another.
// A third connection watches for the moment when one waits for the other.
class ServerCash : public BooksTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so the connections below stay empty and the test
        // body is not run.
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        BooksTest::SetUp();
        second = database->openAnother();
        monitor = database->openAnother();
    }
    void TearDown() override
    {
        // TearDown runs even after a skip in SetUp, so it repeats the question: there is nothing
        // to undo when the base was never set up.
        if (!qn::test::PrivateServer::wanted())
            return;
        // The extra connections are closed before the base class takes down the database they are
        // attached to.
        monitor.reset();
        second.reset();
        BooksTest::TearDown();
    }

    // Makes an entry for today by the fixture's operator; tipo is the letter "C" or "D", turned
    // into a direction.
    ledger::CashEntry entry(double total, const QString& tipo) const
    {
        ledger::CashEntry e;
        e.day = hoje;
        e.movement = hoje;
        e.customer = 0;
        e.description = QStringLiteral("LANCAMENTO");
        e.value = total;
        e.total = total;
        e.kind = QStringLiteral("Dinheiro");
        e.category = 16;
        e.direction = ledger::directionOf(tipo);
        e.operatorCode = operador;
        return e;
    }

    // True once a statement of another attachment waits for a row lock.
    bool someoneWaits(const QString& words)
    {
        // Firebird's monitoring tables keep one picture for a whole transaction, so every poll
        // needs a transaction of its own or would see the first answer for good.
        db::Transaction fresh(*monitor); // a new monitoring snapshot
        db::SqlQuery q(*monitor,
                       QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S"
                                      " WHERE S.MON$STATE = 1 AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                                      " AND S.MON$SQL_TEXT CONTAINING :WORDS"));
        q.setString(QStringLiteral("WORDS"), words);
        q.open();
        return q.field(0).asInt() > 0;
    }
    // Asks every 20 ms for up to 30 seconds. On expiry the failure is recorded and the caller goes
    // on, so its commit still releases the other thread and the join can end.
    void waitUntilSomeoneWaits(const QString& words)
    {
        const QDeadlineTimer deadline(30000);
        while (!someoneWaits(words) && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_FALSE(deadline.hasExpired()) << "the second terminal never waited";
    }

    std::unique_ptr<db::Connection> second;
    std::unique_ptr<db::Connection> monitor;
};

TEST_F(ServerCash, EntriesOfTwoTerminalsOnTheSameDayAreAllKeptAndSummed)
{
    // 64 bits wide because it also multiplies Currency amounts below.
    constexpr std::int64_t kEach = 25;
    // Each thread keeps to its own connection, as two terminals would.
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i)
            ledger::addCashEntry(*second, entry(2.5, QStringLiteral("D")));
    });
    for (int i = 0; i < kEach; ++i)
        ledger::addCashEntry(dm->CONEX, entry(10.1, QStringLiteral("C")));
    // Joined before counting, so that all entries of the other thread are in.
    other.join();

    EXPECT_EQ(rowCount("CAIXA"), 2 * kEach);
    ledger::CashDayReader reader(dm->CONEX);
    const ledger::CashDayTotals t = reader.totals(hoje, operador);
    EXPECT_EQ(t.credit, base::Currency::fromDouble(10.1) * kEach);
    EXPECT_EQ(t.debit, base::Currency::fromDouble(2.5) * kEach);
    // 10.1 - 2.5 = 7.6 for each pair, 190 over 25 pairs, compared exactly.
    EXPECT_EQ(t.total(), base::Currency::fromDouble(7.6) * kEach);
}

TEST_F(ServerCash, CarriesOfTwoTerminalsTakeTurnsAndLeaveOneCarriedBalance)
{
    const QDate ontem = hoje.addDays(-1);
    addCash(ontem, QStringLiteral("C"), 300, operador);
    const int beto = addOperator(QStringLiteral("BETO"), QStringLiteral("y"), 2);

    ledger::CarryResult segundo;
    {
        // The first terminal has carried, not yet committed.
        db::Transaction first(dm->CONEX);
        const ledger::CarryResult primeiro = ledger::carryPreviousBalance(dm->CONEX, hoje, operador);
        // An ASSERT may return here because no thread has been started; destroying a std::thread
        // that was not joined would end the program.
        ASSERT_EQ(primeiro.outcome, ledger::CarryOutcome::Inserted);
        std::thread terminal([&] { segundo = ledger::carryPreviousBalance(*second, hoje, beto); });
        // The commit may come only after the second terminal is waiting; otherwise the two carries
        // might simply run one after the other and prove nothing.
        waitUntilSomeoneWaits(QStringLiteral("WITH LOCK"));
        addCash(ontem, QStringLiteral("D"), 20, operador); // yesterday changes meanwhile
        first.commit();
        terminal.join();
    }
    EXPECT_EQ(segundo.outcome, ledger::CarryOutcome::Replaced);
    EXPECT_EQ(segundo.replacedOperator, operador);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE DOC_ORIG = 'SLD_ANT'")), 1);
    ledger::CashDayReader reader(dm->CONEX);
    // 300 - 20 = 280: the second carry must read yesterday after its wait. A balance taken before
    // it would leave 300.
    EXPECT_EQ(reader.totals(hoje, 0).total(), base::Currency::fromInt(280));
}

TEST_F(ServerCash, AChangeOfAnEntryDeletedAtTheOtherTerminalIsRefused)
{
    const qint64 seq = addCash(hoje, QStringLiteral("C"), 50, operador);
    // Starts as true so that the false expected below has to come from the call.
    bool rewritten = true;
    {
        db::Transaction first(dm->CONEX);
        // Deleted but not committed, so the rewrite at the other terminal has to wait for the
        // outcome and then finds no entry.
        ledger::deleteCashEntry(dm->CONEX, seq);
        std::thread terminal([&] {
            rewritten = ledger::rewriteCashEntry(*second,
                                                 {seq, hoje, QStringLiteral("MUDADO"), 40, QStringLiteral("Dinheiro"),
                                                  16, ledger::Direction::Credit, operador});
        });
        waitUntilSomeoneWaits(QStringLiteral("WITH LOCK"));
        first.commit();
        terminal.join();
    }
    EXPECT_FALSE(rewritten);
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

TEST_F(ServerCash, TwoTerminalsSettlingOnePayableLeaveOneSettlementAndOneRemainder)
{
    addSupplier(5, QStringLiteral("FORNECEDOR"));
    const qint64 lanc = addPayable(5, QStringLiteral("1"), 100, hoje);
    // Settles part of the 100 and asks for a remainder of the difference, numbered 1A and due 30
    // days later: paying 60 leaves 40, paying 70 would leave 30.
    const auto partial = [&](double paid) {
        ledger::PayableSettlement s;
        s.lanc = lanc;
        s.paid = paid;
        s.paidOn = hoje;
        s.today = hoje;
        s.remainder = ledger::Remainder{100 - paid, hoje.addDays(30), QStringLiteral("1A"), base::shortDate(hoje)};
        return s;
    };
    // Starts at the outcome that is not expected, so AlreadySettled must come from the second
    // call.
    ledger::PayableSettleOutcome segundo = ledger::PayableSettleOutcome::Settled;
    {
        db::Transaction first(dm->CONEX);
        ASSERT_EQ(ledger::settlePayable(dm->CONEX, partial(60)), ledger::PayableSettleOutcome::Settled);
        std::thread terminal([&] { segundo = ledger::settlePayable(*second, partial(70)); });
        waitUntilSomeoneWaits(QStringLiteral("WITH LOCK"));
        first.commit();
        terminal.join();
    }
    EXPECT_EQ(segundo, ledger::PayableSettleOutcome::AlreadySettled);
    // The payable itself and one remainder. The amounts 60 and 40 show that both belong to the
    // first settlement and that the second, of 70, wrote nothing.
    EXPECT_EQ(rowCount("PAGAR"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(lanc)), 60);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VLR_PAG FROM PAGAR WHERE N_PARC_PAG = '1A'")), 40);
}

} // namespace
