// Two terminals changing one cheque's status through the private server: the
// second is refused (it sees the first's move) or, when the first gave up,
// moves it itself; never both.

#include "cheque_fixture.h"

#include "finance/cheque_store.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/lock_waits.h"
#include "support/private_server.h"

#include <thread>

namespace {

class ServerCheque : public qn::test::ChequeTest {
protected:
    void SetUp() override
    {
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        ChequeTest::SetUp();
        id = addCheque(
            {.goodFor = hoje().addDays(-1), .status = "Depositado", .statusDate = hoje().addDays(-3), .vez = "1ª"});
        second = database->openAnother();
        monitor = database->openAnother();
    }
    void TearDown() override
    {
        if (!qn::test::PrivateServer::wanted())
            return;
        monitor.reset();
        second.reset();
        ChequeTest::TearDown();
    }

    // What both terminals' lists showed.
    ledger::ChequeState seen() const { return {id, QStringLiteral("Depositado"), QStringLiteral("1ª")}; }

    // The second terminal marks the cheque returned while the first holds it
    // compensated, not yet committed; firstCommits decides the first's end.
    bool secondWhileFirstHolds(bool firstCommits)
    {
        db::Transaction first(dm->CONEX);
        EXPECT_TRUE(ledger::moveCheque(dm->CONEX, seen(), ledger::ChequeMove::Compensate, hoje()));
        bool moved = false;
        std::thread terminal([&] { moved = finance::moveCheque(*second, seen(), ledger::ChequeMove::Return, hoje()); });
        EXPECT_TRUE(qn::test::waitUntilSomeoneRuns(*monitor, QStringLiteral("UPDATE CHEQUES_PRE")))
            << "the second terminal never waited for the cheque";
        if (firstCommits)
            first.commit();
        else
            first.rollback();
        terminal.join();
        return moved;
    }

    qint64 id = 0;
    std::unique_ptr<db::Connection> second;
    std::unique_ptr<db::Connection> monitor;
};

} // namespace

TEST_F(ServerCheque, TheSecondTerminalIsRefusedAfterTheFirstMoved)
{
    ASSERT_TRUE(finance::moveCheque(dm->CONEX, seen(), ledger::ChequeMove::Deposit, hoje()));
    EXPECT_FALSE(finance::moveCheque(*second, seen(), ledger::ChequeMove::Deposit, hoje()));
    EXPECT_EQ(statusOf(id), QStringLiteral("Depositado|%1|null|2ª").arg(hoje().toString(Qt::ISODate)));
}

TEST_F(ServerCheque, TheSecondTerminalWaitsForTheFirstAndSeesItsResult)
{
    EXPECT_FALSE(secondWhileFirstHolds(true));
    EXPECT_TRUE(statusOf(id).startsWith(QStringLiteral("Compensado|")));
}

TEST_F(ServerCheque, WhenTheFirstGivesUpTheSecondMovesIt)
{
    EXPECT_TRUE(secondWhileFirstHolds(false));
    EXPECT_TRUE(statusOf(id).startsWith(QStringLiteral("Devolvido|")));
}

TEST_F(ServerCheque, TheSecondWindowTellsTheOperatorAndShowsTheFirstsMove)
{
    auto window = chequeWindow();
    select(*window, id);
    // The other terminal, through its own connection, compensates it.
    ASSERT_TRUE(finance::moveCheque(*second, seen(), ledger::ChequeMove::Compensate, hoje()));
    window->marcar(ledger::ChequeMove::Deposit);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse cheque foi alterado")));
    EXPECT_TRUE(statusOf(id).startsWith(QStringLiteral("Compensado|")));
    EXPECT_EQ(statusOf(id).section(u'|', 3), QStringLiteral("1ª"));
}
