// quiranova in client mode as a process, its server frozen (SIGSTOP): the
// start says the server does not answer, and an ending signal then ends the
// program at once, however long the attach given up would take.

#include "quiranova_process.h"

#include "support/private_server.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using apptest::QuiranovaHome;
using apptest::QuiranovaProcess;
using qn::test::PrivateServer;

TEST(ServerStart, AFrozenServerAtStartIsToldAndTheAttachGivenUpNeverHoldsTheEnd)
{
    PrivateServer& server = PrivateServer::instance();
    QuiranovaHome home;
    home.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=0\nSERVIDOR=127.0.0.1/%1\n"
                                    "CAMINHO_BD_SERV=/srv/loja/CONTROLE.FDB\nESPERA_SERVIDOR=1\n")
                         .arg(server.port())
                         .toUtf8());
    home.writeDatabaseUser(server.user(), server.password());
    server.freeze();
    QuiranovaProcess quiranova(home);
    const bool told = quiranova.waitForErrorBox();
    const QStringList boxes = home.errorBoxes();
    quiranova.signal(SIGTERM);
    const bool ended = quiranova.waitForEnd();
    server.thaw();

    ASSERT_TRUE(told);
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("Não foi possível conectar ao servidor do banco de dados.")))
        << boxes.front().toStdString();
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(quiranova.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quiranova.exitCode(), 0);
}

} // namespace
