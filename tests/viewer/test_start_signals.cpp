// Repvisor as a process: SIGTERM ends it while the message of its start (a
// report file that is missing) waits for an answer; what dead runs left is
// swept once its window is up.

#include "platform/base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The private folders of dead runs (export pictures) are swept once the
// window has been painted.
TEST(RepvisorStart, SweepsTheFoldersOfDeadRunsOnceShown)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString stale = home.filePath(QStringLiteral("tmp/quiranova-dead01"));
    ASSERT_TRUE(QDir().mkpath(stale));
    QFile lock(stale + u'/' + QLatin1String(base::kPrivateTempLockName));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly)); // its owner's lock, held by nobody now
    lock.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess viewer;
    viewer.setProcessEnvironment(env);
    viewer.start(qEnvironmentVariable("QN_BIN_DIR") + QStringLiteral("/Repvisor"));
    ASSERT_TRUE(viewer.waitForStarted());
    const bool swept = QTest::qWaitFor([&] { return !QFileInfo::exists(stale); }, 30000);
    viewer.terminate();
    if (!viewer.waitForFinished(30000))
        viewer.kill();
    EXPECT_TRUE(swept) << "the dead run's folder is still there";
}
