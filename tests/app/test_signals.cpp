// quiranova as a process: an ending signal ends it the orderly way whenever it
// comes, and a second program on a database in use is told so first.

#include "quiranova_process.h"

#include "data/database_in_use.h"
#include "platform/db/connection.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using apptest::QuiranovaHome;
using apptest::QuiranovaProcess;

TEST(ProgramEnd, EachEndingSignalEndsQuiranovaAlikeAndFreesTheDatabase)
{
    QuiranovaHome home;
    const QString database = home.createDatabase();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QuiranovaProcess quiranova(home);
        // As soon as it has the database: its first window comes with it.
        ASSERT_TRUE(quiranova.waitUntilHolding(database));
        quiranova.signal(signal);
        ASSERT_TRUE(quiranova.waitForEnd()) << "the signal did not end it";
        EXPECT_EQ(quiranova.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quiranova.exitCode(), 0);

        db::Connection again;
        db::ConnectionParams params;
        params.database = database;
        EXPECT_NO_THROW(again.open(params));
    }
}

// The first program keeps the database; the second says so before anything
// else, on its real start path.
TEST(ProgramEnd, ASecondQuiranovaOnAStandaloneDatabaseInUseSaysSoFirst)
{
    QuiranovaHome home;
    const QString database = home.createDatabase();
    QuiranovaProcess first(home);
    ASSERT_TRUE(first.waitUntilHolding(database));

    QuiranovaProcess second(home);
    ASSERT_TRUE(second.waitForErrorBox());
    const QStringList boxes = home.errorBoxes();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.front().startsWith(data::databaseInUseText().section(u'\n', 0, 0)))
        << boxes.front().toStdString();
    second.signal(SIGTERM);
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_EQ(home.errorBoxes().size(), 1) << "the configuration window or another box came first";
    first.signal(SIGTERM);
    ASSERT_TRUE(first.waitForEnd());
}

} // namespace
