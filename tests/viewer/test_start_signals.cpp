// Repvisor as a process: SIGTERM ends it while the message of its start (a
// report file that is missing) waits for an answer.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

TEST(RepvisorEnd, SigtermEndsItDuringTheStartUpMessage)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess viewer;
    viewer.setProcessEnvironment(env);
    viewer.start(qEnvironmentVariable("QN_BIN_DIR") + QStringLiteral("/Repvisor"),
                 {home.filePath(QStringLiteral("FALTA.QRP"))});
    ASSERT_TRUE(viewer.waitForStarted());
    // Its signal handling is in place before it writes the file association; the
    // message about the missing file comes next.
    const QString mimeApps = home.filePath(QStringLiteral("config/mimeapps.list"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mimeApps); }, 30000)) << "Repvisor did not start";

    ::kill(pid_t(viewer.processId()), SIGTERM);
    const bool ended = viewer.waitForFinished(30000);
    if (!ended)
        viewer.kill();
    ASSERT_TRUE(ended) << "SIGTERM did not end it";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
}
