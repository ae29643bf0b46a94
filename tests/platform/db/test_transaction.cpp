/*
 * Checks the transaction guard against a real database: rollback when it leaves scope without a
 * commit, visibility from a second connection, waiting on a locked row, nesting, and loss of the
 * connection. The tests write through the fixture's connection and count rows through that one or
 * another, since a second connection sees just what was committed. Listeners registered on the
 * connection record the order and result of each ending.
 */
#include "test_query_fixture.h"

#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "support/lock_waits.h"

#include <atomic>
#include <chrono>
#include <thread>

using db::SqlQuery;
using db::Transaction;
using qn::test::someoneRuns;

namespace {

TEST_F(DbSuite, RollbackUndoesEveryStatementIncludingOnesPreparedBefore)
{
    // Prepared before the transaction exists, yet its execution must still belong to the
    // transaction that is open when it runs.
    SqlQuery preparedEarly(conn(), QStringLiteral("INSERT INTO ITEM (ID) VALUES (:ID)"));
    preparedEarly.prepare();
    {
        Transaction t(conn());
        EXPECT_TRUE(conn().inTransaction());
        preparedEarly.setInt(QStringLiteral("ID"), 1);
        preparedEarly.execute();
        insertItem(conn(), 2);
        EXPECT_EQ(countItems(conn()), 2); // reads inside see the transaction's own rows
    } // no commit: rolled back
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(countItems(conn()), 0);

    // Outside a transaction the same statement commits on its own.
    preparedEarly.setInt(QStringLiteral("ID"), 3);
    preparedEarly.execute();
    // A separate connection makes the count, so the 1 proves a commit and not merely a row the
    // writer can see itself.
    auto other = database().openAnother();
    EXPECT_EQ(countItems(*other), 1);
}

TEST_F(DbSuite, OtherConnectionSeesRowsOnlyAfterCommit)
{
    auto other = database().openAnother();
    SqlQuery otherCount(*other, QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    Transaction t(conn());
    insertItem(conn(), 1);
    otherCount.open();
    EXPECT_EQ(otherCount.field(0).asInt(), 0);
    t.commit();
    otherCount.open(); // the long-lived read transaction is read committed
    EXPECT_EQ(otherCount.field(0).asInt(), 1);
}

TEST_F(DbSuite, FailedStatementLeavesTransactionUsable)
{
    Transaction t(conn());
    insertItem(conn(), 1);
    // The failure undoes its own statement and no more: row 1 from before it and row 2 from after
    // it are both committed.
    EXPECT_THROW(insertItem(conn(), 1), db::Error); // duplicate key
    insertItem(conn(), 2);
    t.commit();
    EXPECT_EQ(countItems(conn()), 2);
}

TEST_F(DbSuite, UpdateOfLockedRowWaitsThenProceeds)
{
    insertItem(conn(), 1, QStringLiteral("original"));
    auto blocker = database().openAnother();
    // Held by pointer so that it outlives the setup and ends at the explicit commit below, once
    // the waiter is known to be blocked.
    auto blockerTransaction = std::make_unique<Transaction>(*blocker);
    SqlQuery lock(*blocker, QStringLiteral("UPDATE ITEM SET NAME = 'blocker' WHERE ID = 1"));
    lock.execute();

    // Both threads touch this flag while running, hence the atomic. The plain string beside it is
    // read after join, which orders the two accesses.
    std::atomic<bool> finished{false};
    std::string failure;
    std::thread waiter([&] {
        // An exception that left the thread function would end the whole process, so it is turned
        // into text for the main thread to check.
        try {
            // The waiter opens a connection of its own: the lock is held by another transaction,
            // and it must compete with that one.
            db::Connection c;
            c.open(database().params());
            Transaction t(c);
            SqlQuery q(c, QStringLiteral("UPDATE ITEM SET NAME = NAME || '+waiter' WHERE ID = 1"));
            q.execute();
            t.commit();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        finished = true;
    });
    // The waiter's update reaches the locked row and waits there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 10 ms until the waiter's statement is seen running. It also stops if the waiter
    // finishes early or 20 seconds pass, so a failure cannot hang here.
    while (!finished && !someoneRuns(conn(), QStringLiteral("'+waiter'"))
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A non-fatal check on purpose: returning here would destroy a thread not yet joined, which
    // terminates the program.
    EXPECT_FALSE(finished) << "the update did not wait for the lock";
    blockerTransaction->commit();
    waiter.join();
    EXPECT_EQ(failure, "");

    SqlQuery q(conn(), QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1"));
    q.open();
    // The waiter appended to the name the blocker committed. Had it worked from the value before
    // the lock, the result would be "original+waiter".
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("blocker+waiter"));
}

TEST_F(DbSuite, NestedGuardIsASavepointOfTheOuter)
{
    std::vector<std::pair<int, bool>> ended; // (which, committed)
    {
        Transaction outer(conn());
        insertItem(conn(), 1);
        conn().whenTransactionEnds([&](bool ok) { ended.push_back({1, ok}); });
        {
            Transaction inner(conn());
            EXPECT_FALSE(inner.isOutermost());
            insertItem(conn(), 2);
            conn().whenTransactionEnds([&](bool ok) { ended.push_back({2, ok}); });
        } // inner rolls back: only row 2 goes
        EXPECT_EQ(ended, (std::vector<std::pair<int, bool>>{{2, false}}));
        {
            Transaction inner(conn());
            insertItem(conn(), 3);
            conn().whenTransactionEnds([&](bool ok) { ended.push_back({3, ok}); });
            inner.commit(); // joins the outer: nothing visible outside yet
        }
        auto other = database().openAnother();
        EXPECT_EQ(countItems(*other), 0);
        outer.commit();
        // Rows 1 and 3 arrive together with the outer commit; row 2 went with its savepoint.
        EXPECT_EQ(countItems(*other), 2);
    }
    // Listener 2 heard of its rollback at once, while 3 had to wait for the outer result although
    // its own level had committed. The remaining two are told in the order they registered.
    EXPECT_EQ(ended, (std::vector<std::pair<int, bool>>{{2, false}, {1, true}, {3, true}}));

    // Rolling back the outer undoes committed inner levels and tells their listeners.
    ended.clear();
    {
        Transaction outer(conn());
        // Locals are destroyed in reverse order, so the inner guard goes first, already committed,
        // and then the outer one rolls back.
        Transaction inner(conn());
        insertItem(conn(), 4);
        conn().whenTransactionEnds([&](bool ok) { ended.push_back({4, ok}); });
        inner.commit();
    }
    EXPECT_EQ(ended, (std::vector<std::pair<int, bool>>{{4, false}}));
    EXPECT_EQ(countItems(conn()), 2);

    // Without a transaction a listener hears at once: the write already committed.
    bool heard = false;
    conn().whenTransactionEnds([&](bool ok) { heard = ok; });
    EXPECT_TRUE(heard);
}

TEST_F(DbSuite, ClosingTheConnectionRollsBackAndQueriesComeBack)
{
    SqlQuery q(conn(), QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    q.open();
    // On the heap so that the guard can outlive its transaction and be destroyed at a chosen
    // moment.
    auto t = std::make_unique<Transaction>(conn());
    insertItem(conn(), 1);
    conn().reconnect();
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_THROW(t->commit(), db::Error); // its work is gone: say so
    // Destroying the guard after its transaction is gone must do no harm to the new attachment,
    // which the next query uses.
    t.reset();
    q.open(); // prepares again on the new attachment
    EXPECT_EQ(q.field(0).asInt(), 0);
}

} // namespace
