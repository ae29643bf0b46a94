// The data module in client mode: config.ini names the server and the path,
// the secrets give the user; needs the suite's private server.

#include "data/database_creation.h"
#include "data/unt_mod.h"
#include "test_mod_fixture.h"

#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "support/private_server.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

class Secret {
public:
    Secret(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~Secret()
    {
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

class ServerClientMode : public ::testing::Test {
protected:
    // One database on the server for the suite; each test has its own program folder.
    static void SetUpTestSuite()
    {
        serverFolder_ = std::make_unique<QTemporaryDir>();
        path_ = serverFolder_->filePath(QStringLiteral("CONTROLE.FDB"));
        data::createDatabase(path_);
    }
    static void TearDownTestSuite() { serverFolder_.reset(); }

    void SetUp() override
    {
        qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
        const QString address = server.databaseName(path_).section(u':', 0, 0);
        folder_.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=0\nSERVIDOR=%1\nCAMINHO_BD_SERV=%2\n")
                                .arg(address, path_)
                                .toUtf8());
    }

    static inline std::unique_ptr<QTemporaryDir> serverFolder_;
    static inline QString path_;
    ProgramFolder folder_;
};

TEST_F(ServerClientMode, TerminalWorksThroughTheServerWithTheSecretsUser)
{
    qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
    Secret user("ISC_USER", server.user());
    Secret password("ISC_PASSWORD", server.password());
    ui::test::Responder responder;
    TDM dm;
    dm.abrirFormConfig = [] { FAIL() << "the configuration window opened"; };
    dm.DataModuleCreate();
    EXPECT_EQ(dm.CONEX.params().database, server.databaseName(path_));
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
    try {
        dm.DataModuleCreate();
    } catch (const std::exception&) {
        // no database configured: the start ends after the configuration window
    }
    EXPECT_TRUE(configurationOpened);
    ASSERT_FALSE(responder.messages().empty());
    const QString shown = responder.messages()[0].text;
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("O servidor do banco de dados recusou o usuário ou a senha.")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("senha-errada")));
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("QUIRANOVA"));
}

} // namespace
