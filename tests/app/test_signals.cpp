// quiranova as a process: SIGTERM ends it the orderly way, and the database is
// free for another process at once.

#include "platform/db/connection.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString program()
{
    return qEnvironmentVariable("QN_BIN_DIR") + QStringLiteral("/quiranova");
}

// True once the process holds the file open (it attached).
bool holds(qint64 pid, const QString& file)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == file)
            return true;
    return false;
}

TEST(ProgramEnd, SigtermEndsQuiranovaAndDetaches)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("DADOS")));
    const QString database = QDir(home.path()).filePath(QStringLiteral("DADOS/CONTROLE.FDB"));
    ASSERT_EQ(QProcess::execute(program(), {QStringLiteral("--create-database"), database}), 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUIRANOVA_HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess quiranova;
    quiranova.setProcessEnvironment(env);
    quiranova.start(program(), {});
    ASSERT_TRUE(quiranova.waitForStarted());
    const QString canonical = QFileInfo(database).canonicalFilePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holds(quiranova.processId(), canonical); }, 20000));
    // The login window writes the per-user store as it is made: start-up,
    // signal handling included, is over and its first window comes up.
    const QString store = home.path() + QStringLiteral("/config/quiranova/registry.ini");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(store); }, 20000));

    ::kill(pid_t(quiranova.processId()), SIGTERM);
    ASSERT_TRUE(quiranova.waitForFinished(15000)) << "SIGTERM did not end it";
    EXPECT_EQ(quiranova.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quiranova.exitCode(), 0);

    db::Connection again;
    db::ConnectionParams params;
    params.database = database;
    EXPECT_NO_THROW(again.open(params));
}

} // namespace
