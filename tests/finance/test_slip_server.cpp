// Two terminals on the private server drawing our numbers from one slip
// account, and settling the same return file: never the same number twice,
// never a slip settled twice.

#include "slip_fixture.h"

#include "finance/slip_generation.h"
#include "finance/slip_return.h"
#include "platform/db/client_dataset.h"
#include "platform/db/transaction.h"
#include "slip_accounts.h"
#include "support/lock_waits.h"
#include "support/private_server.h"

#include <set>
#include <thread>

using namespace sliptest;

namespace {

// Adds two connections to the slip fixture: second plays the other terminal, and monitor watches
// for a statement held up by a lock. The account starts at number 100, and six monthly instalments
// of 10 wait for slips.
class ServerSlips : public SlipTest {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before anything is built. TearDown still runs after it and so
        // repeats the same check.
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        SlipTest::SetUp();
        addCustomer(7, QStringLiteral("JOÃO DA SILVA"));
        conta = addAccount(itau(), QStringLiteral("c400"), 100);
        for (int i = 0; i < 6; ++i)
            lancs.push_back(addInstalment(7, 10, QDate(2025, 4, 10).addMonths(i), QString::number(i + 1)));
        second = database->openAnother();
        monitor = database->openAnother();
    }
    void TearDown() override
    {
        if (!qn::test::PrivateServer::wanted())
            return;
        // The extra connections are closed before the base fixture takes its own things down.
        monitor.reset();
        second.reset();
        SlipTest::TearDown();
    }

    void waitUntilSomeoneWaitsOn(const char* table)
    {
        // An EXPECT, so that after a failed wait the test still reaches its commit and join;
        // leaving with the thread unjoined would end the whole program.
        EXPECT_TRUE(qn::test::waitUntilSomeoneRuns(*monitor, QString::fromLatin1(table)))
            << "the second terminal never waited";
    }

    int conta = 0;
    std::vector<int> lancs;
    std::unique_ptr<db::Connection> second;
    std::unique_ptr<db::Connection> monitor;
};

TEST_F(ServerSlips, TheSecondTerminalDrawsAfterTheNumbersTheFirstUsed)
{
    // Read while the counter is still 100, and passed on in that state. The second terminal must
    // take the number from the table once it gets the row, not from this copy.
    const finance::slips::SlipAccount a = account(conta);
    const slip::Beneficiary b = beneficiary(conta);
    std::vector<finance::slips::Generated> theirs;
    {
        // The first terminal is in the middle of its generation: three numbers
        // drawn, its transaction still open.
        db::Transaction first(dm->CONEX);
        // Stands for the numbers 100, 101 and 102 being drawn. The uncommitted update holds the
        // account's row, which is what stops the other terminal.
        exec(QStringLiteral("UPDATE CONTA_BOLETO SET NSN_PROX = 103 WHERE AUTOCOD = %1").arg(conta));
        std::thread terminal([&] { theirs = finance::slips::generateSlips(*second, a, b, {lancs[3], lancs[4]}); });
        // Without this wait the commit could come before the other terminal even starts, and the
        // test would pass with no contention.
        waitUntilSomeoneWaitsOn("CONTA_BOLETO");
        first.commit();
        terminal.join();
    }
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_EQ(theirs[0].sequence, QStringLiteral("103"));
    EXPECT_EQ(theirs[1].sequence, QStringLiteral("104"));
    EXPECT_EQ(account(conta).nsnProx, 105);
}

TEST_F(ServerSlips, TwoTerminalsGeneratingAtOnceNeverShareANumber)
{
    const finance::slips::SlipAccount a = account(conta);
    const slip::Beneficiary b = beneficiary(conta);
    std::vector<finance::slips::Generated> mine;
    std::vector<finance::slips::Generated> theirs;
    // The two runs take different instalments, so all six get a slip. Each thread keeps to its own
    // connection and its own result, read after the join.
    std::thread terminal([&] {
        theirs = finance::slips::generateSlips(*second, a, b, {lancs[0], lancs[2], lancs[4]});
    });
    mine = finance::slips::generateSlips(dm->CONEX, a, b, {lancs[1], lancs[3], lancs[5]});
    terminal.join();
    std::set<QString> numbers;
    for (const auto* run : {&mine, &theirs})
        for (const finance::slips::Generated& g : *run)
            numbers.insert(g.ourNumber);
    // The set drops duplicates, so six entries mean six different numbers: 100 to 105, leaving the
    // counter at 106.
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(account(conta).nsnProx, 106);
}

TEST_F(ServerSlips, AReturnSettledAtTwoTerminalsSettlesEachSlipOnce)
{
    finance::slips::generateSlips(dm->CONEX, account(conta), beneficiary(conta), {lancs[0]});
    slip::ReturnTitle paid;
    paid.nossoNumero = column(lancs[0], "NS_NUM_REC");
    paid.recebido = base::Currency::fromInt(10);
    paid.dataOcorrencia = QDate(2025, 4, 10);
    db::ClientDataSet mineList;
    db::ClientDataSet theirList;
    for (db::ClientDataSet* list : {&mineList, &theirList}) {
        finance::slips::createReturnList(*list);
        finance::slips::fillReturnList(*list, {paid});
    }
    finance::slips::ReturnSettlement theirs;
    {
        // The first terminal has written its settlement, not yet committed.
        db::Transaction first(dm->CONEX);
        // Written by hand without DATA_BAIXA_REC. If that column is still empty at the end, the
        // second terminal did not write over this settlement.
        exec(QStringLiteral("UPDATE RECEBER SET DATAPAG_REC = '2025-04-10', TOTAL_REC = 10 WHERE LANC_REC = %1")
                 .arg(lancs[0]));
        std::thread terminal(
            [&] { theirs = finance::slips::settleReturnList(*second, theirList, conta, QDate(2025, 4, 12)); });
        waitUntilSomeoneWaitsOn("RECEBER");
        first.commit();
        terminal.join();
    }
    // Once the first commit lets it go on, the second terminal finds a payment date and counts the
    // slip as settled before.
    EXPECT_EQ(theirs.settled, 0);
    EXPECT_EQ(theirs.settledBefore, 1);
    EXPECT_TRUE(column(lancs[0], "DATA_BAIXA_REC").isEmpty()); // the first terminal's settlement stands
}

} // namespace
