// Two terminals settling one instalment through the private server: the
// second waits for the first, then is refused (it was settled meanwhile) or,
// when the first gave up, settles it itself; never two settlements, never
// two cash entries.

#include "receivable_fixture.h"

#include "ledger/receivable_operations.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/lock_waits.h"
#include "support/private_server.h"

#include <thread>

namespace {

using qn::test::ReceivableTest;

// Uses three connections to one database: the fixture's is the first terminal, second is the other
// one, and monitor watches for the wait.
class ServerSettlement : public ReceivableTest {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before anything is opened. TearDown runs even so and therefore
        // repeats the check.
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        ReceivableTest::SetUp();
        addInstalment(10, 1, 100, hoje.addDays(-5));
        second = database->openAnother();
        monitor = database->openAnother();
    }
    void TearDown() override
    {
        if (!qn::test::PrivateServer::wanted())
            return;
        // The extra connections close before the fixture takes down its database.
        monitor.reset();
        second.reset();
        ReceivableTest::TearDown();
    }

    ledger::Settlement settlement(double paid) const
    {
        ledger::Settlement s;
        s.lanc = 10;
        s.customerName = QStringLiteral("ANA");
        s.number = QStringLiteral("1");
        s.paid = paid;
        s.paidOn = hoje;
        s.today = hoje;
        return s;
    }

    // The second terminal settles while the first holds the row with its own
    // settlement written but not yet committed; firstCommits decides its end.
    ledger::SettleResult secondWhileFirstHolds(bool firstCommits)
    {
        db::Transaction first(connection());
        // Writes only the instalment's row, with no cash entry and no credit. That is why the test
        // in which the first commits expects an empty CAIXA and a credit of 500.
        db::SqlQuery hold(connection(),
                          QStringLiteral("UPDATE RECEBER SET DATAPAG_REC = :D, DATA_BAIXA_REC = :D,"
                                         " TOTAL_REC = 100, STATUS_ROT = 'N' WHERE LANC_REC = 10"));
        hold.setDate(QStringLiteral("D"), hoje);
        hold.execute();

        ledger::SettleResult result;
        // The thread works on its own connection, and result is read only after the join.
        std::thread terminal([&] { result = ledger::settleReceivable(*second, settlement(100)); });
        // Ending the first transaction before the second has reached the lock would test no
        // waiting at all. This must not be a fatal assertion: leaving here would destroy a thread
        // not yet joined, which ends the program.
        EXPECT_TRUE(qn::test::waitUntilSomeoneRuns(*monitor, QStringLiteral("WITH LOCK")))
            << "the second terminal never waited for the row";
        if (firstCommits)
            first.commit();
        else
            first.rollback();
        terminal.join();
        return result;
    }

    std::unique_ptr<db::Connection> second;
    std::unique_ptr<db::Connection> monitor;
};

// The plain sequence, without overlap: the second connection sees the committed settlement and
// adds nothing.
TEST_F(ServerSettlement, TheSecondTerminalIsToldItWasSettledMeanwhile)
{
    ASSERT_EQ(ledger::settleReceivable(connection(), settlement(100)).outcome, ledger::SettleOutcome::Settled);
    EXPECT_EQ(ledger::settleReceivable(*second, settlement(100)).outcome, ledger::SettleOutcome::AlreadySettled);
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 600);
}

TEST_F(ServerSettlement, TheSecondTerminalWaitsForTheFirstAndSeesItsResult)
{
    const ledger::SettleResult result = secondWhileFirstHolds(true);
    EXPECT_EQ(result.outcome, ledger::SettleOutcome::AlreadySettled) << result.failure.toStdString();
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_DOUBLE_EQ(saldo(1), 500);
}

// After the rollback the instalment is open again, so the waiting settlement writes its own cash
// entry and raises the credit from 500 to 600.
TEST_F(ServerSettlement, WhenTheFirstGivesUpTheSecondSettles)
{
    const ledger::SettleResult result = secondWhileFirstHolds(false);
    EXPECT_EQ(result.outcome, ledger::SettleOutcome::Settled) << result.failure.toStdString();
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 600);
}

} // namespace
