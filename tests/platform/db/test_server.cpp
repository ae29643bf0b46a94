// Several terminals on one database through the suite's private Firebird
// server: concurrent writes, keys, lost connections, refusals in Portuguese.
// These suites need the server and run in the server-mode ctest entry.

#include "platform/db/client_dataset.h"
#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/script.h"
#include "platform/db/server_wait.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/transaction.h"
#include "support/private_server.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using qn::test::PrivateServer;

// The tests compare these with startsWith, so they hold the opening words of a message and the
// text after them may vary.
const QString kLost = QStringLiteral("A conexão com o servidor do banco de dados foi perdida.");
const QString kUnreachable = QStringLiteral("Não foi possível conectar ao servidor do banco de dados.");
const QString kRefused = QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha.");
const QString kLocked = QStringLiteral("O registro está sendo alterado em outro terminal");

// The operator's side of a silent server: the answers given, counted.
class Operator : public db::ServerWait {
public:
    // Registers itself as the process-wide wait handler for its lifetime. The destructor clears
    // the handler instead of putting back an earlier one, so two of these must not overlap. The
    // default decision is to give up.
    explicit Operator(std::function<bool()> decide = [] { return false; }) : decide_(std::move(decide))
    {
        db::setServerWait(this);
    }
    ~Operator() override { db::setServerWait(nullptr); }
    // True keeps the pending call waiting and false abandons it. The count goes up before the
    // decision runs, so it includes the call being decided.
    bool keepWaiting(const db::PendingCall&, std::chrono::seconds) override
    {
        ++asked;
        return decide_();
    }
    int asked = 0;

private:
    std::function<bool()> decide_;
};

// A server frozen (SIGSTOP) under an open connection for the length of a scope.
class Frozen {
public:
    // Tied to a scope so that the server is thawed even when an exception leaves the block; a
    // server left frozen would stall the tests after it.
    Frozen() { PrivateServer::instance().freeze(); }
    ~Frozen() { PrivateServer::instance().thaw(); }
};

// Looks for the wording of an unanswered call, which differs from kLost, so a dropped connection
// does not pass for one that was given up.
bool givenUp(const db::Error& e)
{
    return db::serverErrorText(e).startsWith(QStringLiteral("O servidor do banco de dados não respondeu"));
}

// One database under the private server, shared by the suite.
class ServerTerminals : public ::testing::Test {
protected:
    // Creates the database file once and leaves its parameters in params_, from which open() makes
    // the connections of the tests. The connection used here is local and ends with the setup.
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        PrivateServer& server = PrivateServer::instance();
        params_ = server.params(dir_->filePath(QStringLiteral("loja.fdb")));
        db::Connection::createDatabase(params_.database, params_);
        db::Connection c;
        c.open(params_);
        // SET TERM makes ^ the terminator while the procedure is defined, because the semicolons
        // in its body would otherwise end the CREATE PROCEDURE statement early. The last line puts
        // the semicolon back.
        db::executeScript(c, QStringLiteral(R"(
            CREATE TABLE PRODUTO (ID INTEGER NOT NULL PRIMARY KEY, ESTOQUE NUMERIC(15,3));
            CREATE TABLE VENDA (ID INTEGER NOT NULL PRIMARY KEY, TERMINAL INTEGER);
            CREATE SEQUENCE GEN_VENDA;
            SET TERM ^ ;
            CREATE PROCEDURE SP_GEN_VENDA RETURNS (ID INTEGER) AS
            BEGIN ID = GEN_ID(GEN_VENDA, 1); END^
            SET TERM ; ^
        )"));
    }
    // QTemporaryDir deletes its directory when destroyed, and the database file goes with it.
    static void TearDownTestSuite() { dir_.reset(); }

    // Brings the database to the state the expected numbers start from: no sales and product 1
    // with a stock of 1000. The server has to be running before the connection is opened.
    // GEN_VENDA is not reset, so tests may rely on its keys being distinct but not on their
    // values.
    void SetUp() override
    {
        PrivateServer::instance().start(); // a test that stopped it may have failed half-way
        terminal_ = open();
        exec(*terminal_, QStringLiteral("DELETE FROM VENDA"));
        exec(*terminal_, QStringLiteral("DELETE FROM PRODUTO"));
        exec(*terminal_, QStringLiteral("INSERT INTO PRODUTO VALUES (1, 1000)"));
    }

    // Works on a copy of params_, so a shorter limit chosen by one test does not reach the others.
    // Tests pass a limit of 1 second where they mean to run into it: open(1) for a held row,
    // open(5, 1) for a silent server.
    static std::unique_ptr<db::Connection> open(int lockTimeoutSeconds = 5, int answerTimeoutSeconds = 8)
    {
        auto c = std::make_unique<db::Connection>();
        db::ConnectionParams p = params_;
        p.lockTimeoutSeconds = lockTimeoutSeconds;
        p.answerTimeoutSeconds = answerTimeoutSeconds;
        c->open(p);
        return c;
    }
    static int exec(db::Connection& c, const QString& sql)
    {
        db::SqlQuery q(c, sql);
        return q.execute();
    }
    static QVariant scalar(db::Connection& c, const QString& sql)
    {
        db::SqlQuery q(c, sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).toVariant();
    }

    // Each operation on a frozen server: asked about once at the limit, given
    // up, and once the server resumes nothing of it is written and the same
    // terminal works again.
    void giveUpEach(const std::vector<std::pair<const char*, std::function<void(db::Connection&)>>>& cases)
    {
        for (const auto& [what, operation] : cases) {
            SCOPED_TRACE(what);
            auto terminal = open(5, 1);
            // A round trip while the server still answers, so the silence below meets a terminal
            // that is attached and has already worked.
            scalar(*terminal, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
            // Must be registered before the operation runs, since it is what gets asked when the
            // 1-second answer limit passes.
            Operator giveUp;
            {
                // This block ends before the checks on the data, because the server has to be
                // thawed to answer them.
                Frozen frozen;
                try {
                    operation(*terminal);
                    // ADD_FAILURE records the failure and goes on, so the remaining checks and
                    // cases still run.
                    ADD_FAILURE() << "answered by a frozen server";
                } catch (const db::Error& e) {
                    EXPECT_TRUE(givenUp(e)) << e.what();
                }
                EXPECT_EQ(giveUp.asked, 1);
            }
            // Read through the fixture's own connection, not the one that gave up, so the result
            // shows what really reached the database.
            EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
            EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT ESTOQUE FROM PRODUTO")).toDouble(), 1000);
            // Writes the value the row already has: the returned count of 1 proves that the
            // terminal can write again, and the next case still starts from 1000.
            EXPECT_EQ(exec(*terminal, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 1000")), 1);
        }
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline db::ConnectionParams params_;
    std::unique_ptr<db::Connection> terminal_;
};

// Two threads run 500 sales each against the same product row. Both the stock and the keys must
// come out exact, which fails if an update is lost or a key is handed out twice.
TEST_F(ServerTerminals, TwoTerminalsLowerTheSameStockAndTakeUniqueKeys)
{
    constexpr int kTimes = 500;
    struct Terminal {
        std::vector<int> keys;
        std::string failure;
    } terminals[2];
    // Each thread opens its own connection. Errors are kept as text because an exception leaving a
    // std::thread function ends the whole program; the main thread reads them after the joins, so
    // no lock is needed.
    auto work = [](Terminal& t, int number) {
        try {
            auto c = open();
            // The two statements and the procedure are set up once and executed again in each
            // transaction of the loop.
            db::SqlQuery lower(*c, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = ESTOQUE - 1 WHERE ID = 1"));
            db::StoredProc key(*c, QStringLiteral("SP_GEN_VENDA"));
            db::SqlQuery sale(*c, QStringLiteral("INSERT INTO VENDA (ID, TERMINAL) VALUES (:ID, :T)"));
            for (int i = 0; i < kTimes; ++i) {
                db::Transaction tx(*c);
                key.execute();
                const int id = key.output("ID").asInt();
                sale.setInt(QStringLiteral("ID"), id);
                sale.setInt(QStringLiteral("T"), number);
                sale.execute();
                // The shared row is updated last, just before the commit, so the other terminal
                // waits for it as briefly as possible. The sale rows have distinct keys and do not
                // block each other.
                lower.execute();
                tx.commit();
                // Recorded after the commit, so a key from a transaction that failed is not
                // counted.
                t.keys.push_back(id);
            }
        } catch (const std::exception& e) {
            t.failure = e.what();
        }
    };
    std::thread first(work, std::ref(terminals[0]), 1);
    std::thread second(work, std::ref(terminals[1]), 2);
    first.join();
    second.join();

    EXPECT_EQ(terminals[0].failure, "");
    EXPECT_EQ(terminals[1].failure, "");
    // 1000 - 2 * 500 leaves 0; each lost update would leave the stock one higher.
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE ID = 1")).toDouble(),
              1000 - 2 * kTimes);
    // A set drops duplicates, so a key given to both terminals, or twice to one, would bring the
    // size below 1000.
    std::set<int> keys(terminals[0].keys.begin(), terminals[0].keys.end());
    keys.insert(terminals[1].keys.begin(), terminals[1].keys.end());
    EXPECT_EQ(keys.size(), std::size_t(2 * kTimes));
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT COUNT(DISTINCT TERMINAL) FROM VENDA")).toInt(), 2);
}

// One terminal keeps a row locked while another inserts a sale and then tries to update that row.
// The refusal must also undo the insert that had already succeeded.
TEST_F(ServerTerminals, ConflictOutlastingTheLockWaitIsRefusedAndNothingIsHalfWritten)
{
    auto holder = open();
    // Left uncommitted until the rollback below, which keeps product 1 locked while the other
    // terminal tries to write it.
    db::Transaction held(*holder);
    exec(*holder, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 1 WHERE ID = 1"));

    // A lock wait of 1 second, as the holder does not let go until the attempt has failed.
    auto other = open(1);
    try {
        db::Transaction tx(*other);
        exec(*other, QStringLiteral("INSERT INTO VENDA (ID, TERMINAL) VALUES (1, 2)"));
        exec(*other, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = ESTOQUE - 1 WHERE ID = 1"));
        tx.commit();
        FAIL() << "the held row was written";
    } catch (const db::Error& e) {
        EXPECT_TRUE(db::serverErrorText(e).startsWith(kLocked)) << e.what();
        // The technician's details say who holds the row, in Portuguese.
        EXPECT_TRUE(db::errorDetails(e).startsWith(QStringLiteral("O registro está bloqueado por outro terminal")))
            << db::errorDetails(e).toStdString();
    }
    // Frees the row and discards the holder's stock of 1, which is why 1000 is expected below.
    held.rollback();
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT ESTOQUE FROM PRODUTO")).toDouble(), 1000);
    // Once the row is free the same connection writes it.
    EXPECT_EQ(exec(*other, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = ESTOQUE - 1 WHERE ID = 1")), 1);
}

// Follows one terminal through a stop and restart of the server in the middle of a transaction,
// and a second one that was idle meanwhile. The edit held in the dataset must survive the loss and
// be saved by a later transaction.
TEST_F(ServerTerminals, ServerStoppedDuringATransactionLosesItAndTheTerminalComesBack)
{
    PrivateServer& server = PrivateServer::instance();
    auto idle = open();
    EXPECT_EQ(scalar(*idle, QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);

    // What the operator typed waits in a dataset's change log.
    db::ClientDataSet typed;
    typed.setConnection(terminal_.get());
    typed.setCommandText(QStringLiteral("SELECT * FROM PRODUTO"));
    typed.open();
    typed.edit();
    typed.fieldByName(QStringLiteral("ESTOQUE"))->setAsFloat(900);
    typed.post();

    // Held by pointer so that it can be destroyed at a chosen point, after the failed commit and
    // before the terminal is used again.
    auto tx = std::make_unique<db::Transaction>(*terminal_);
    exec(*terminal_, QStringLiteral("INSERT INTO VENDA (ID, TERMINAL) VALUES (1, 1)"));
    // Sends the 900 inside the open transaction. The change must not count as saved until that
    // transaction commits.
    typed.applyUpdates(0);
    server.stop(true);
    try {
        tx->commit();
        FAIL() << "a commit on a stopped server succeeded";
    } catch (const db::Error& e) {
        EXPECT_TRUE(db::serverErrorText(e).startsWith(kLost)) << e.what();
    }
    tx.reset();
    // The commit failed, so the change is still in the log, ready to be applied again.
    EXPECT_EQ(typed.changeCount(), 1);

    // While the server is down each operation fails with its message.
    try {
        scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA"));
        FAIL() << "a query ran on a stopped server";
    } catch (const db::Error& e) {
        EXPECT_FALSE(db::serverErrorText(e).isEmpty()) << e.what();
    }

    server.start();
    // No restart of the program: the next operation attaches again.
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
    // Still 1000: the 900 sent earlier was lost with its transaction, as was the sale.
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT ESTOQUE FROM PRODUTO")).toDouble(), 1000);
    {
        // Applying the same log again, now with a commit that succeeds, takes the change count
        // from 1 to 0 and the stock to 900.
        db::Transaction again(*terminal_);
        typed.applyUpdates(0);
        again.commit();
    }
    EXPECT_EQ(typed.changeCount(), 0);
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT ESTOQUE FROM PRODUTO")).toDouble(), 900);

    // An idle terminal hears of the loss at its next operation, then works.
    try {
        scalar(*idle, QStringLiteral("SELECT COUNT(*) FROM VENDA"));
    } catch (const db::Error& e) {
        EXPECT_TRUE(db::serverErrorText(e).startsWith(kLost)) << e.what();
    }
    EXPECT_EQ(scalar(*idle, QStringLiteral("SELECT ESTOQUE FROM PRODUTO")).toDouble(), 900);
}

// Neither case opens a transaction of its own. The checks in giveUpEach then show that the insert
// with key 7 left no row behind, even after the server resumed.
TEST_F(ServerTerminals, SilentServerGivenUpDuringALookupOrAWriteWritesNothing)
{
    giveUpEach({{"a lookup", [](db::Connection& c) { scalar(c, QStringLiteral("SELECT ESTOQUE FROM PRODUTO")); }},
                {"a write on its own",
                 [](db::Connection& c) { exec(c, QStringLiteral("INSERT INTO VENDA VALUES (7, 1)")); }}});
}

TEST_F(ServerTerminals, SilentServerGivenUpInsideATransactionUndoesItsEarlierSteps)
{
    giveUpEach({{"a step of a transaction", [](db::Connection& c) {
                     db::Transaction tx(c);
                     exec(c, QStringLiteral("INSERT INTO VENDA VALUES (8, 1)"));
                     PrivateServer::instance().freeze(); // after the first step
                     exec(c, QStringLiteral("UPDATE PRODUTO SET ESTOQUE = ESTOQUE - 1 WHERE ID = 1"));
                     tx.commit();
                 }}});
}

// The counterpart of giving up: the operator agrees to wait, and the call already under way must
// finish normally instead of failing.
TEST_F(ServerTerminals, WaitingOnASilentServerTakesItsAnswerWhenItComesBack)
{
    auto terminal = open(5, 1);
    scalar(*terminal, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    PrivateServer& server = PrivateServer::instance();
    // The decision itself thaws the server, so the answer can arrive only after the operator was
    // asked; returning true keeps the call alive to receive it.
    Operator waits([&] {
        server.thaw(); // the server wakes up while the operator waits
        return true;
    });
    server.freeze();
    EXPECT_EQ(exec(*terminal, QStringLiteral("INSERT INTO VENDA VALUES (9, 1)")), 1);
    EXPECT_EQ(waits.asked, 1);
    // One row shows that the insert took effect once and was committed without an explicit
    // transaction.
    EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 1);
}

// A dataset that has read part of its rows loses its server. It may report the loss or finish with
// all 50 rows, but a short result must not look complete. The two rounds differ in whether another
// query uses the connection before the dataset reads on.
TEST_F(ServerTerminals, PartlyReadDataSetReportsTheLossInsteadOfEndingEarly)
{
    // Inserts IDs 1 to 50 in a single statement.
    exec(*terminal_,
         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                        "WHILE (I <= 50) DO BEGIN INSERT INTO VENDA VALUES (:I, 1); I = I + 1; END END"));
    db::ClientDataSet sales;
    sales.setConnection(terminal_.get());
    sales.setCommandText(QStringLiteral("SELECT * FROM VENDA ORDER BY ID"));
    // With packets of 10, most of the 50 rows have yet to be fetched when the server restarts.
    sales.setPacketRecords(10);
    PrivateServer& server = PrivateServer::instance();
    for (bool otherOperationFirst : {true, false}) {
        SCOPED_TRACE(otherOperationFirst ? "another operation first" : "the dataset first");
        sales.close();
        try {
            sales.open();
        } catch (const db::Error&) {
            // the first operation after the previous round's restart
            sales.close();
            sales.open();
        }
        // The restart kills the attachment but leaves a server that can be reached, so the
        // connection could attach again while the dataset's cursor is gone.
        server.stop(true);
        server.start();
        if (otherOperationFirst) {
            // The first operation after the restart meets the dead attachment, the next attaches again.
            EXPECT_THROW(scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA")), db::Error);
            EXPECT_EQ(scalar(*terminal_, QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 50);
        }
        // Rows the client already holds may still come; the rest is never taken for the end.
        bool reported = false;
        // The second pass reads on after a reported error, to show that going on neither ends
        // quietly nor adds the same rows again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                while (!sales.eof())
                    sales.next();
            } catch (const db::Error& e) {
                reported = true;
                EXPECT_TRUE(db::serverErrorText(e).startsWith(kLost)) << e.what();
            }
        }
        EXPECT_TRUE(reported || sales.rowCount() == 50) << sales.rowCount() << " rows, no error";
        // Either the full 50, or no more than one row past the first packet of 10. Reading from
        // the start again on top of 10 held rows would give counts such as 20 or 60, and both fail
        // here.
        EXPECT_TRUE(sales.rowCount() == 50 || sales.rowCount() <= 11) << sales.rowCount() << ": rows read twice";
        // The other query has already replaced the attachment by now, so the old cursor cannot
        // deliver the rest and an error is required.
        if (otherOperationFirst)
            EXPECT_TRUE(reported);
    }
    sales.close();
    try {
        sales.open();
    } catch (const db::Error&) {
        sales.close();
        sales.open();
    }
    // Moving to the last row fetches the remaining packets, so rowCount() then covers the whole
    // result.
    sales.last();
    EXPECT_EQ(sales.rowCount(), 50);
}

// Asks the server itself how this connection logged in and whether its traffic is encrypted,
// instead of relying on client settings.
TEST_F(ServerTerminals, AttachmentUsesSrpOnAnEncryptedWire)
{
    // Comparing the first three letters accepts the variants of the method too, such as Srp256.
    EXPECT_EQ(scalar(*terminal_,
                     QStringLiteral("SELECT TRIM(MON$AUTH_METHOD) FROM MON$ATTACHMENTS "
                                    "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                  .toString()
                  .left(3),
              QStringLiteral("Srp"));
    // The context variable is returned as text, hence the comparison with a string and not a
    // boolean.
    EXPECT_EQ(scalar(*terminal_,
                     QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'WIRE_ENCRYPTED') "
                                    "FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("TRUE"));
}

// A loopback port that never answers a Firebird client: its listener takes
// connections and says nothing (a hung server); with its queue full it lets
// new ones go unanswered (a host that is off or cut off: the request is
// dropped); or nothing listens and a connection is refused (a server stopped).
// No other process of the run can take the port meanwhile.
class SilentPort {
public:
    enum class Kind { Hung, CutOff, Stopped };

    explicit SilentPort(Kind kind)
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which lets the system pick a free one; getsockname reads the choice
        // back into the same structure, and the fillers then connect to it.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Without listen the port is bound but refuses connections. A backlog of 0 leaves the
        // smallest queue for the fillers to use up, while 4 leaves room for a client to connect
        // and then hear nothing.
        if (kind != Kind::Stopped)
            ::listen(socket_, kind == Kind::CutOff ? 0 : 4);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // These connections are never accepted and so occupy the queue. They are non-blocking
        // because a connect that finds the queue full would otherwise hang the constructor.
        for (int i = 0; kind == Kind::CutOff && i < 3; ++i) {
            fillers_.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
            ::connect(fillers_.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~SilentPort()
    {
        for (int s : fillers_)
            ::close(s);
        ::close(socket_); // an abandoned attempt ends here
    }
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// Tries four ways an attach can fail and checks for each the operator's message, the details, the
// time taken and that the connection stays closed.
TEST(ServerConnect, RefusalsAnswerInPortugueseWithinTheTimeout)
{
    PrivateServer& server = PrivateServer::instance();
    // The three ports live until the end of the test, so their numbers stay taken while the cases
    // run.
    SilentPort silent(SilentPort::Kind::Hung);
    SilentPort cutOff(SilentPort::Kind::CutOff);
    SilentPort closed(SilentPort::Kind::Stopped);
    QTemporaryDir dir;
    // No database is created under this name. The wrong-password case must therefore be refused
    // for its login, not for a missing file.
    const QString path = dir.filePath(QStringLiteral("nada.fdb"));
    // The details: what the terminal saw, in Portuguese where it is ours.
    const QString refusedPort = QStringLiteral("recusou a conexão na porta");
    // The 2 here is the timeout given in the two unanswered cases below; the numbers have to
    // change together.
    const QString noAnswer = QStringLiteral("não respondeu em 2 segundos");
    const struct {
        const char* what;
        QString database;
        QString password;
        QString message;
        QString detail;
        int timeout; // a real server's answer has the whole default time on a loaded machine
    } cases[] = {
        {"wrong password", server.databaseName(path), QStringLiteral("errada"), kRefused, {}, 8},
        {"server down", QStringLiteral("127.0.0.1/%1:%2").arg(closed.port()).arg(path), server.password(), kUnreachable,
         refusedPort, 2},
        {"server silent", QStringLiteral("127.0.0.1/%1:%2").arg(silent.port()).arg(path), server.password(),
         kUnreachable, noAnswer, 2},
        {"server cut off", QStringLiteral("127.0.0.1/%1:%2").arg(cutOff.port()).arg(path), server.password(),
         kUnreachable, noAnswer, 2},
    };
    for (const auto& c : cases) {
        db::ConnectionParams p;
        p.database = c.database;
        p.user = server.user();
        p.password = c.password;
        p.connectTimeoutSeconds = c.timeout;
        db::Connection connection;
        // steady_clock is not affected by changes to the system time, so the measured wait can be
        // trusted.
        const auto started = std::chrono::steady_clock::now();
        try {
            connection.open(p);
            ADD_FAILURE() << c.what << ": attached";
        } catch (const db::Error& e) {
            EXPECT_TRUE(db::serverErrorText(e).startsWith(c.message)) << c.what << ": " << e.what();
            EXPECT_TRUE(db::errorDetails(e).contains(c.detail)) << c.what << ": " << e.what();
            // The password must not end up in the error message, where it could reach a screen or
            // a log.
            EXPECT_FALSE(e.message().contains(c.password)) << c.what;
        }
        const auto waited = std::chrono::steady_clock::now() - started;
        // Allows 4 seconds beyond the limit: under 6 for a timeout of 2, under 12 for one of 8.
        EXPECT_LT(waited, std::chrono::seconds(c.timeout + 4)) << c.what;
        EXPECT_FALSE(connection.isOpen()) << c.what;
    }
}

} // namespace
