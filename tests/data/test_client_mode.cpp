// Client mode: the data module finds the server and the path in config.ini
// and the user in the secrets; the database made by the build serves the
// server's user. Needs the suite's private server.

#include "data/database_creation.h"
#include "data/unt_mod.h"
#include "test_mod_fixture.h"

#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "platform/ui/test_responder.h"
#include "support/private_server.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets an environment variable for as long as the object lives and puts the earlier state back
// afterwards, so a test's user and password do not reach the next one.
class Secret {
public:
    // The old state is read in the initializer list, before the body overwrites the variable. The
    // name is kept as a pointer and not copied, so it must outlive the object, as a string literal
    // does.
    Secret(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~Secret()
    {
        // qgetenv returns an empty array both for an unset variable and for an empty one, so had_
        // decides whether to restore the value or remove the variable.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Shares one database across its tests, as creating it for each would be repeated work, but gives
// every test a new config.ini. Rows and keys left by one test are therefore visible to the next.
class ServerClientMode : public ::testing::Test {
protected:
    // One database on the server for the suite; each test has its own program folder.
    static void SetUpTestSuite()
    {
        serverFolder_ = std::make_unique<QTemporaryDir>();
        path_ = serverFolder_->filePath(QStringLiteral("CONTROLE.FDB"));
        data::createDatabase(path_);
    }
    // Destroying the temporary folder also deletes the database in it.
    static void TearDownTestSuite() { serverFolder_.reset(); }

    void SetUp() override
    {
        qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
        // databaseName gives server and file joined by a colon; the part before the first colon is
        // what SERVIDOR holds. The data module has to join the two again, which the first test
        // compares with databaseName.
        const QString address = server.databaseName(path_).section(u':', 0, 0);
        folder_.writeConfig(
            QStringLiteral("[BANCO]\nTIPO_SYS=0\nSERVIDOR=%1\nCAMINHO_BD_SERV=%2\n").arg(address, path_).toUtf8());
    }

    static inline std::unique_ptr<QTemporaryDir> serverFolder_;
    static inline QString path_;
    ProgramFolder folder_;
};

TEST_F(ServerClientMode, TerminalWorksThroughTheServerWithTheSecretsUser)
{
    qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
    // The secrets are declared before the data module, so they are destroyed after it and stay in
    // force during its whole life.
    Secret user("ISC_USER", server.user());
    Secret password("ISC_PASSWORD", server.password());
    ui::test::Responder responder;
    TDM dm;
    // Opening the configuration window would mean that the database was not found, so it counts as
    // a failure.
    dm.abrirFormConfig = [] { FAIL() << "the configuration window opened"; };
    dm.DataModuleCreate();
    EXPECT_EQ(dm.CONEX.params().database, server.databaseName(path_));
    // One query answers two things: who the server thinks is connected, and whether the new
    // database already has its single EMPRESA row.
    db::SqlQuery who(dm.CONEX, QStringLiteral("SELECT CURRENT_USER, COUNT(*) FROM EMPRESA"));
    who.open();
    EXPECT_EQ(who.field(0).asString(), server.user());
    EXPECT_EQ(who.field(1).asInt(), 1);
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(ServerClientMode, RefusedUserIsToldInPortugueseThenTheConfigurationOpens)
{
    qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
    Secret user("ISC_USER", server.user());
    Secret password("ISC_PASSWORD", QStringLiteral("senha-errada"));
    ui::test::Responder responder;
    bool configurationOpened = false;
    TDM dm;
    dm.abrirFormConfig = [&] { configurationOpened = true; };
    // What matters here is the message and the opened window, so the test accepts the start ending
    // with an exception or without one.
    try {
        dm.DataModuleCreate();
    } catch (const std::exception&) {
        // no database configured: the start ends after the configuration window
    }
    EXPECT_TRUE(configurationOpened);
    ASSERT_FALSE(responder.messages().empty());
    const QString shown = responder.messages()[0].text;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha.")))
        << shown.toStdString();
    // The message must not repeat the password that was tried.
    EXPECT_FALSE(shown.contains(QStringLiteral("senha-errada")));
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("QUIRANOVA"));
}

// The server took the connection and froze: the operator hears it before the
// configuration window and, the window closed, hears it again (not that no
// database is configured).
TEST_F(ServerClientMode, AFrozenServerIsToldBeforeAndAfterTheConfiguration)
{
    qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
    const QString address = server.databaseName(path_).section(u':', 0, 0);
    // Replaces the file written by SetUp with the same settings plus ESPERA_SERVIDOR.
    folder_.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=0\nSERVIDOR=%1\nCAMINHO_BD_SERV=%2\nESPERA_SERVIDOR=1\n")
                            .arg(address, path_)
                            .toUtf8());
    Secret user("ISC_USER", server.user());
    Secret password("ISC_PASSWORD", server.password());
    ui::test::Responder responder;
    TDM dm;
    bool configurationOpened = false;
    dm.abrirFormConfig = [&] { configurationOpened = true; };
    const QString unreachable = QStringLiteral("Não foi possível conectar ao servidor do banco de dados.");
    // Frozen only now, after the address, user and password have been read from the server object.
    server.freeze();
    try {
        dm.DataModuleCreate();
        // ADD_FAILURE records the error and goes on, where FAIL would return and leave the server
        // frozen for the tests that follow.
        ADD_FAILURE() << "attached to a frozen server";
    } catch (const TDM::StartFailure& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(unreachable)) << e.what();
    }
    // Thawed before the checks, because an ASSERT that fails leaves the function at once.
    server.thaw();
    EXPECT_TRUE(configurationOpened);
    // One box is expected, the one shown before the configuration window; the second telling
    // travels as the text of StartFailure.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.startsWith(unreachable));
    EXPECT_FALSE(responder.messages()[0].details.isEmpty());
}

TEST_F(ServerClientMode, DatabaseOfTheBuildWorksForTheServersUser)
{
    // Made by the embedded engine, used by the server's user: rights come from the schema's grants.
    db::Connection c;
    c.open(qn::test::PrivateServer::instance().params(path_));
    db::StoredProc key(c, QStringLiteral("SP_GEN_CLIENTES_ID"));
    key.execute();
    db::SqlQuery insert(c, QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (:ID, 'TESTE')"));
    // The insert takes its key from the procedure, so the test needs the right to execute it as
    // well as the rights to insert into and read the table.
    insert.setInt(QStringLiteral("ID"), key.output("ID").asInt());
    EXPECT_EQ(insert.execute(), 1);
    db::SqlQuery read(c, QStringLiteral("SELECT COUNT(*) FROM CLASSE WHERE NOME_CLA = 'TESTE'"));
    // The count of 1 relies on no other test of the suite adding a class named TESTE to the shared
    // database.
    read.open();
    EXPECT_EQ(read.field(0).asInt(), 1);
}

// Two threads, each with its own connection, draw 300 keys at the same time from one procedure.
// Any key given twice, to both or to the same terminal, makes the final set smaller than 600.
TEST_F(ServerClientMode, KeyProceduresNeverHandTwoTerminalsTheSameKey)
{
    constexpr int kKeys = 300;
    struct Terminal {
        std::vector<int> keys;
        std::string failure;
    } terminals[2];
    // Errors are kept as text and checked after the join, because an exception that leaves a
    // thread's function ends the whole program.
    auto draw = [&](Terminal& t) {
        try {
            db::Connection c;
            c.open(qn::test::PrivateServer::instance().params(path_));
            db::StoredProc key(c, QStringLiteral("SP_GEN_VENDAS_ID"));
            for (int i = 0; i < kKeys; ++i) {
                key.execute();
                t.keys.push_back(key.output("ID").asInt());
            }
        } catch (const std::exception& e) {
            t.failure = e.what();
        }
    };
    // std::ref is needed since std::thread copies its arguments. Each thread writes to its own
    // Terminal, so no lock is required, and the results are read after both joins.
    std::thread first(draw, std::ref(terminals[0]));
    std::thread second(draw, std::ref(terminals[1]));
    first.join();
    second.join();
    EXPECT_EQ(terminals[0].failure, "");
    EXPECT_EQ(terminals[1].failure, "");
    std::set<int> keys(terminals[0].keys.begin(), terminals[0].keys.end());
    keys.insert(terminals[1].keys.begin(), terminals[1].keys.end());
    EXPECT_EQ(keys.size(), std::size_t(2 * kKeys));
}

} // namespace
