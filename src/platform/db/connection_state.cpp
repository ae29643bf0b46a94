/*
 * Runs a connection's engine calls and keeps its nested transactions as a stack of levels: the
 * outermost is a real write transaction, the inner ones savepoints within it. beginLevel pushes a
 * level, commitLevel and rollbackLevel pop it, and callbacks of a committed inner level move
 * outward, to run when the outer work is settled. With a gate, engine calls pass through runGated,
 * which marks the connection lost when a wait is given up. ensureAlive belongs at the start of an
 * operation: it replaces a lost attachment once no level is open.
 */
#include "platform/db/connection_state.h"

#include "platform/db/connection_attach.h"
#include "platform/db/connection_firebird.h"
#include "platform/db/sql_query_statement.h"

#include <ibase.h>

#include <algorithm>
#include <exception>

namespace db::detail {

using namespace Firebird;

namespace {

// Read committed lets this transaction stay open for long while later statements still see what
// other connections have committed since it started.
const unsigned char kReadTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                  isc_tpb_nowait};

// Every callback runs even when one throws; the first failure is passed on.
void runCallbacks(std::vector<std::function<void(bool)>>& callbacks, bool committed)
{
    // The list is moved out before the first call, so a callback that reaches the original vector
    // cannot disturb this loop.
    auto pending = std::move(callbacks);
    callbacks.clear();
    std::exception_ptr failure;
    for (auto& callback : pending) {
        try {
            callback(committed);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

IAttachment* ConnectionState::requireAttachment() const
{
    if (!attachment)
        throw Error(QStringLiteral("The database connection is not open"));
    return attachment;
}

// Inside a guard, reads share the write transaction and so see its uncommitted changes. Otherwise
// the read-only transaction is started on first use and reused until releaseAll ends it.
ITransaction* ConnectionState::readTx()
{
    if (writeTransaction)
        return writeTransaction;
    if (!readTransaction) {
        IAttachment* att = requireAttachment();
        readTransaction =
            call([&](ThrowStatusWrapper* st) { return att->startTransaction(st, sizeof kReadTpb, kReadTpb); });
    }
    return readTransaction;
}

ITransaction* ConnectionState::startWriteTransaction()
{
    IAttachment* att = requireAttachment();
    return call([&](ThrowStatusWrapper* st) {
        // Built once and kept, so a later change of params.lockTimeoutSeconds has no effect while
        // writeTpb is filled. A timeout of 0 or less becomes 1 second.
        if (writeTpb.empty()) {
            // Read committed, record version: a write waits a few seconds for
            // another connection's lock (its commit), then fails with a conflict.
            IXpbBuilder* tpb = util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
            try {
                tpb->insertTag(st, isc_tpb_write);
                tpb->insertTag(st, isc_tpb_read_committed);
                tpb->insertTag(st, isc_tpb_rec_version);
                tpb->insertTag(st, isc_tpb_wait);
                tpb->insertInt(st, isc_tpb_lock_timeout, std::max(1, params.lockTimeoutSeconds));
                const unsigned char* bytes = tpb->getBuffer(st);
                // The bytes are copied because the buffer belongs to the builder, which is
                // disposed of below.
                writeTpb.assign(bytes, bytes + tpb->getBufferLength(st));
            } catch (...) {
                tpb->dispose();
                throw;
            }
            tpb->dispose();
        }
        return att->startTransaction(st, static_cast<unsigned>(writeTpb.size()), writeTpb.data());
    });
}

void ConnectionState::runGated(const Work& work, CallKind kind)
{
    // This test must come before the one on waiting: the outer call has already set that flag, and
    // a nested call would be refused.
    if (gate->onGateThread()) {
        work(); // a call made inside another
        return;
    }
    if (waiting)
        throw Error(QStringLiteral("A conexão ainda espera a resposta do servidor a uma operação anterior."));
    waiting = true;
    try {
        gate->run(work, std::chrono::seconds(std::max(1, params.answerTimeoutSeconds)), attachment, kind);
    } catch (const Error& e) {
        waiting = false;
        // Other errors leave the flag alone; ensureAlive may still set it after a failed ping.
        if (isGivenUp(e))
            lost = true;
        throw;
    } catch (...) {
        waiting = false;
        throw;
    }
    waiting = false;
}

void ConnectionState::attachNow()
{
    if (waiting)
        throw Error(QStringLiteral("A conexão ainda espera a resposta do servidor a uma operação anterior."));
    // Set while attaching too, so a handler that runs during the wait cannot start a second attach
    // or a gated call.
    waiting = true;
    try {
        attachment = attach(params);
    } catch (...) {
        waiting = false;
        throw;
    }
    waiting = false;
}

void ConnectionState::ensureAlive()
{
    const quint64 failures = networkFailures();
    // The ping costs a round trip, so it is made only when the failure count has moved since this
    // connection last looked.
    if (attachment && !lost && failures != seenNetworkFailures) {
        try {
            call([&](ThrowStatusWrapper* st) { attachment->ping(st); });
        } catch (const Error& e) {
            lost = isLostConnection(e);
        }
        // Read again after the ping, because the ping itself may have added a failure that would
        // cause another check next time.
        seenNetworkFailures = networkFailures();
    }
    if (lost) {
        // The attachment is kept while guards still hold levels; their rollbacks must unwind the
        // stack before it can be dropped.
        if (!levels.empty())
            throw lostConnectionError();
        dropLostAttachment();
    }
    // A null attachment alone does not open a connection; reattach must ask for it. If attachNow
    // throws, reattach stays true and the next operation tries again.
    if (!attachment && reattach) {
        attachNow();
        reattach = false;
        seenNetworkFailures = networkFailures();
    }
}

void ConnectionState::dropLostAttachment()
{
    // Statements learn of the loss before releaseAll asks them to release what they hold.
    for (Statement* s : statements)
        s->connectionLost();
    releaseAll();
    if (IAttachment* dead = attachment) {
        try {
            call([&](ThrowStatusWrapper* st) { dead->detach(st); });
        } catch (const Error&) {
            // A successful detach gives up the reference itself; after a failed one it has to be
            // released by hand.
            dead->release();
        }
        attachment = nullptr;
    }
    lost = false;
    reattach = true;
}

void ConnectionState::executeImmediate(ITransaction* transaction, const char* sql)
{
    IAttachment* att = requireAttachment();
    call([&](ThrowStatusWrapper* st) {
        ITransaction* result = att->execute(st, transaction, 0, sql, 3, nullptr, nullptr, nullptr, nullptr);
        // execute() hands back the transaction it ran in; we keep our own reference.
        (void)result;
    });
}

quint64 ConnectionState::beginLevel()
{
    ensureAlive();
    TransactionLevel level;
    // Ids are not reused, so a guard holding the id of an ended level cannot hit a newer one. The
    // first level gets 1 and starts the transaction; a second one inside it gets 2 and the
    // savepoint QN_SP_2.
    level.id = nextLevelId++;
    if (levels.empty()) {
        writeTransaction = startWriteTransaction();
    } else {
        level.savepoint = "QN_SP_" + QByteArray::number(level.id);
        executeImmediate(writeTransaction, ("SAVEPOINT " + level.savepoint).constData());
    }
    // Pushed only after the engine accepted the transaction or savepoint, so a failure above
    // leaves the stack as it was.
    levels.push_back(std::move(level));
    return levels.back().id;
}

namespace {

// Returns levels.size() when the id is not on the stack.
std::size_t findLevel(const std::vector<TransactionLevel>& levels, quint64 id)
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].id == id)
            return i;
    return levels.size();
}

} // namespace

void ConnectionState::commitLevel(quint64 id)
{
    const std::size_t index = findLevel(levels, id);
    if (index == levels.size())
        throw Error(QStringLiteral("The transaction was already rolled back (its connection closed)"));
    // A level left open inside this one was abandoned by its guard: undo it.
    while (levels.size() > index + 1)
        rollbackLevel(levels.back().id);

    TransactionLevel& level = levels.back();
    // An inner commit is provisional, since the outer level can still undo it, so its callbacks
    // wait there. With levels 1, 2 and 3 open, committing 2 rolls back 3, releases QN_SP_2 and
    // hands the callbacks of 2 to level 1.
    if (!level.savepoint.isEmpty()) {
        executeImmediate(writeTransaction, ("RELEASE SAVEPOINT " + level.savepoint + " ONLY").constData());
        // Taken out before pop_back, which destroys the level that the reference points to.
        auto callbacks = std::move(level.callbacks);
        levels.pop_back();
        auto& outer = levels.back().callbacks;
        outer.insert(outer.end(), std::make_move_iterator(callbacks.begin()), std::make_move_iterator(callbacks.end()));
        return;
    }

    closeCursorsOf(writeTransaction);
    ITransaction* transaction = writeTransaction;
    try {
        call([&](ThrowStatusWrapper* st) { transaction->commit(st); }, CallKind::Commit);
    } catch (const Error&) {
        // A failed commit leaves the transaction open; rolling it back empties the stack and tells
        // the callbacks false before the error goes on.
        rollbackLevel(id);
        throw;
    }
    writeTransaction = nullptr;
    auto callbacks = std::move(level.callbacks);
    // The stack is empty before the callbacks run, so they see no open transaction and can begin a
    // new one.
    levels.pop_back();
    runCallbacks(callbacks, true);
}

void ConnectionState::rollbackLevel(quint64 id)
{
    const std::size_t index = findLevel(levels, id);
    if (index == levels.size())
        return;
    while (levels.size() > index + 1)
        rollbackLevel(levels.back().id);

    TransactionLevel& level = levels.back();
    auto callbacks = std::move(level.callbacks);
    if (!level.savepoint.isEmpty()) {
        const QByteArray name = level.savepoint;
        // Popped before the SQL runs, so the level is gone even when the engine refuses the
        // rollback.
        levels.pop_back();
        try {
            executeImmediate(writeTransaction, ("ROLLBACK TO SAVEPOINT " + name).constData());
            // Rolling back to a savepoint keeps the savepoint itself, so it is released
            // separately.
            executeImmediate(writeTransaction, ("RELEASE SAVEPOINT " + name + " ONLY").constData());
        } catch (const Error&) {
            runCallbacks(callbacks, false);
            throw;
        }
        runCallbacks(callbacks, false);
        return;
    }

    closeCursorsOf(writeTransaction);
    ITransaction* transaction = writeTransaction;
    // Cleared first, so no later read or level can pick up a transaction that is ending.
    writeTransaction = nullptr;
    levels.pop_back();
    try {
        call([&](ThrowStatusWrapper* st) { transaction->rollback(st); });
    } catch (const Error&) {
        // A lost connection rolls back by itself on the server.
        transaction->release();
    }
    runCallbacks(callbacks, false);
}

void ConnectionState::closeCursorsOf(ITransaction* transaction)
{
    for (Statement* s : statements)
        s->transactionEnding(transaction);
}

void ConnectionState::releaseAll()
{
    for (Statement* s : statements)
        s->release();
    // Rolling back the outermost level first unwinds the levels inside it.
    if (!levels.empty())
        rollbackLevel(levels.front().id);
    if (readTransaction) {
        ITransaction* transaction = readTransaction;
        readTransaction = nullptr;
        try {
            // The transaction is read-only, so a commit simply ends it.
            call([&](ThrowStatusWrapper* st) { transaction->commit(st); });
        } catch (const Error&) {
            transaction->release();
        }
    }
}

} // namespace db::detail
