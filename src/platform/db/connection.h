#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace db {

// The user the embedded engine is always attached as, whatever the OS account
// (that engine takes the name on trust and needs no password).
inline constexpr const char* kEmbeddedUser = "SYSDBA";

struct ConnectionParams {
    // A plain path opens the embedded engine; "server:path" (or
    // "server/port:path") goes to a server.
    QString database;
    QString user; // the server's user (SRP); the embedded engine uses kEmbeddedUser
    QString password; // never logged
    QString role;

    // Through a server only: give up an attach after this long, and require an
    // encrypted wire (false: encrypt when the server offers it).
    int connectTimeoutSeconds = 8;
    bool wireEncryption = true;
    // Through a server only: how long a call may go unanswered before the
    // program's db::ServerWait is asked whether to wait on or give it up
    // (server_wait.h). A call given up writes nothing and drops the
    // attachment; the next operation attaches again.
    int answerTimeoutSeconds = 8;
    // How long a write waits for a row another connection holds before it
    // fails with a lock conflict.
    int lockTimeoutSeconds = 5;

    // database as given; user and password from ISC_USER / ISC_PASSWORD.
    static ConnectionParams fromEnvironment(const QString& database);
};

// True for Firebird's client form "server:path" (or "server/port:path").
bool isThroughServer(const QString& database);

namespace detail {
struct ConnectionState;
}

// One attachment (lc_ctype UTF8, dialect 3). Text is QString in the program;
// the database stores it in its own character set (WIN1252 for ours).
//
// Transactions: while a db::Transaction guard is active, every statement run on
// this connection joins it. Otherwise writes auto-commit one by one and reads
// use a long-lived read-only read-committed transaction.
//
// A connection belongs to one thread at a time.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionParams& params); // throws db::Error
    // Rolls back an active transaction and detaches. Queries of this
    // connection stay usable after a new open() (they prepare again).
    //
    // A connection to a server that goes away (server restarted, network
    // down) fails the operation at hand; work of an open transaction is gone
    // (the server drops it) and every statement fails until its guard ends.
    // The next operation after that attaches again with the same parameters.
    void close();
    bool isOpen() const;
    void reconnect(); // close(), then open() with the same parameters
    const ConnectionParams& params() const;

    // Creates a new database (dialect 3, DEFAULT CHARACTER SET WIN1252) and
    // detaches. Refuses a path that already exists. pageSize 8192 or 16384.
    static void createDatabase(const QString& path, const ConnectionParams& params = {}, int pageSize = 8192);

    // True while a db::Transaction guard is active.
    bool inTransaction() const;
    // True while this connection waits for its server (a handler run
    // meanwhile must not use it).
    bool waitingForServer() const;

    // Attempts to attach through a server given up at the connect timeout
    // that are still running. The client library's own ending at exit waits
    // for each one, minutes for a server that froze: a program that has any
    // ends without it (_exit) once its own ending is done.
    static int abandonedAttempts();

    // Runs once, right after the embedded engine first loads (an attach or a
    // creation through it, failed or not): the engine puts in its own
    // SIGTERM and SIGINT handlers then.
    static void setEngineLoadedHook(std::function<void()> hook);

    // Runs callback once the current transaction level ends: committed = true
    // when the outermost transaction commits, false when this level (or an
    // enclosing one) rolls back. An inner level that commits hands its
    // callbacks to the enclosing level. Without a transaction the callback
    // runs at once with true (the write already auto-committed).
    void whenTransactionEnds(std::function<void(bool committed)> callback);

    detail::ConnectionState& state() const; // for this layer's own classes

private:
    std::unique_ptr<detail::ConnectionState> state_;
};

} // namespace db
