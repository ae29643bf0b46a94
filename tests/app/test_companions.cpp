// Companions and a second start: the database is never held by anyone but the
// quiranova that opened it.

#include "child_modes.h"
#include "data/database_in_use.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// A program folder whose "Numerilo" notes its pid and then sleeps.
class CompanionFolder {
public:
    // The destructor restores the variable set here, so tests that run later see the old value.
    CompanionFolder()
    {
        QFile script(dir.filePath(QStringLiteral("Numerilo")));
        script.open(QIODevice::WriteOnly);
        // The shell writes its own pid and then becomes sleep through exec, which keeps the pid.
        // The number in the file is therefore that of the running companion, and killing it leaves
        // no child behind.
        script.write("#!/bin/sh\necho $$ > \"" + dir.filePath(QStringLiteral("pid")).toLocal8Bit()
                     + "\"\nexec sleep 60\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        previousHome = qgetenv("QUIRANOVA_HOME");
        qputenv("QUIRANOVA_HOME", dir.path().toLocal8Bit());
    }
    ~CompanionFolder()
    {
        // A missing pid file gives 0, and kill with 0 would hit the test's whole process group, so
        // only a positive pid is signalled.
        if (const int id = pid(); id > 0)
            ::kill(id, SIGKILL);
        qputenv("QUIRANOVA_HOME", previousHome);
    }
    int pid() const
    {
        // A file that is absent or still empty reads as 0, which callers take as "not started
        // yet".
        QFile file(dir.filePath(QStringLiteral("pid")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }
    // Waits for the companion to write its pid.
    int waitForPid() const
    {
        // At most 100 rounds of 50 ms, about 5 seconds; after that the result may still be 0.
        for (int i = 0; i < 100 && pid() == 0; ++i)
            QThread::msleep(50);
        return pid();
    }
    // Descriptors the running companion holds above standard error.
    QStringList inheritedDescriptors() const
    {
        QStringList held;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid()));
        // The entries are links named by descriptor number; 0, 1 and 2 are the standard streams
        // and are expected.
        for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
            if (fd.toInt() > 2)
                held << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(fds.filePath(fd));
        }
        return held;
    }

    QTemporaryDir dir;
    QByteArray previousHome;
};

} // namespace

TEST(Companions, ACompanionLeftOpenDoesNotKeepTheDatabaseFromTheNextStart)
{
    qn::test::TempDatabase database;
    // The child process has to attach by itself, so this process lets go first.
    database.connection().close();
    CompanionFolder companion;

    int exitCode = -1;
    apptest::runChild({QStringLiteral("--attach-and-start-companion"), database.path()}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_GT(companion.waitForPid(), 0);
    // A descriptor passed on to the companion would stay open after the child has ended, and the
    // database file with it.
    EXPECT_EQ(companion.inheritedDescriptors(), QStringList());

    const QString second = apptest::runChild({QStringLiteral("--attach"), database.path()}, &exitCode);
    EXPECT_EQ(exitCode, 0) << second.toStdString();
}

TEST(SecondStart, ASecondProgramOnTheSameStandaloneDatabaseIsToldItIsInUse)
{
    qn::test::TempDatabase database; // stays attached here, as a running quiranova

    // Starts at 0 so that the 1 expected below can only come from the child.
    int exitCode = 0;
    const QString text = apptest::runChild({QStringLiteral("--attach"), database.path()}, &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(text, data::databaseInUseText());

    database.connection().close();
    EXPECT_EQ(apptest::runChild({QStringLiteral("--attach"), database.path()}, &exitCode).trimmed(),
              QStringLiteral("attached"));
}
