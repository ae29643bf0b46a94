#pragma once

// Inner state of a db::Connection, shared by this layer's own classes.

#include "platform/db/connection.h"
#include "platform/db/connection_firebird.h"
#include "platform/db/engine_gate.h"

#include <firebird/Interface.h>

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace db::detail {

class Statement;
struct DataSetCache; // client_dataset_cache.h
struct KeptShelf; // kept_query.cpp

struct TransactionLevel {
    quint64 id = 0;
    QByteArray savepoint; // empty for the outermost level
    std::vector<std::function<void(bool)>> callbacks;
};

struct ConnectionState {
    ConnectionParams params;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* readTransaction = nullptr; // long-lived, read-only
    Firebird::ITransaction* writeTransaction = nullptr; // of the active guard
    std::vector<TransactionLevel> levels; // innermost last
    std::vector<Statement*> statements; // live statements of this connection
    quint64 nextLevelId = 1;
    std::vector<unsigned char> writeTpb; // built from params on first use

    // A server connection that went away: lost until its transaction guards
    // end, then dropped; reattach asks the next operation to attach again.
    bool lost = false;
    bool reattach = false;
    quint64 seenNetworkFailures = 0;

    // Through a server: where the engine calls run (null for the embedded
    // engine), and whether this connection waits for the server now (a call
    // of a handler run meanwhile would overtake the one waiting).
    std::unique_ptr<EngineGate> gate;
    bool waiting = false;

    // Runs f(status) like detail::call, through the gate when there is one.
    // A call given up on a silent server leaves the attachment lost.
    template <typename F>
    auto call(F&& f, CallKind kind = CallKind::Plain)
    {
        if (!gate)
            return detail::call(std::forward<F>(f));
        using Result = decltype(detail::call(f));
        if constexpr (std::is_void_v<Result>) {
            auto run = [&] { detail::call(f); };
            runGated(Work(run), kind);
        } else {
            std::optional<Result> result;
            auto run = [&] { result.emplace(detail::call(f)); };
            runGated(Work(run), kind);
            return std::move(*result);
        }
    }
    void runGated(const Work& work, CallKind kind);
    // Attaches with params (through the program's ServerWait for a server).
    void attachNow();

    // At the start of an operation: after a network failure anywhere, checks
    // that this attachment still lives; attaches again when it was lost and
    // no transaction guard is left. Inside a guard of a lost attachment it
    // throws (the guard's work is gone). Throws db::Error.
    void ensureAlive();
    void dropLostAttachment();
    std::shared_ptr<DataSetCache> dataSetCache; // dropped when the schema changes
    std::shared_ptr<KeptShelf> keptShelf; // db::KeptQuery's idle statements; dropped with it

    Firebird::IAttachment* requireAttachment() const;
    // Transaction a read joins: the guard's or the long-lived read-only one.
    Firebird::ITransaction* readTx();
    // A new read-committed write transaction owned by the caller.
    Firebird::ITransaction* startWriteTransaction();
    bool inTransaction() const { return !levels.empty(); }

    quint64 beginLevel();
    // Ends the level with this id (and any level inside it). Rolling back a
    // level that no longer exists (the connection closed) does nothing;
    // committing it throws.
    void commitLevel(quint64 id);
    void rollbackLevel(quint64 id);

    void closeCursorsOf(Firebird::ITransaction* transaction);
    void executeImmediate(Firebird::ITransaction* transaction, const char* sql);
    void releaseAll(); // before detaching: statements, cursors, transactions
};

} // namespace db::detail
