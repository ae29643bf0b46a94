/*
 * Lets the test executable start itself as a second process. runChild() launches it with a mode
 * and a database path, runChildMode() picks the action in that process, and the result returns as
 * standard output and exit code.
 */
#include "child_modes.h"

#include "data/database_in_use.h"
#include "platform/base/process.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

namespace apptest {

namespace {

db::ConnectionParams paramsFor(const QString& path)
{
    db::ConnectionParams p = db::ConnectionParams::fromEnvironment(path);
    // Falls back to Firebird's usual administrator name when the environment gives no user.
    if (p.user.isEmpty())
        p.user = QStringLiteral("SYSDBA");
    return p;
}

int attachAndStartCompanion(const QString& database)
{
    db::Connection connection;
    connection.open(paramsFor(database));
    // The companion is started while the database is still attached; 3 reports that it did not
    // start.
    const bool started = base::startCompanion(QStringLiteral("Numerilo"));
    connection.close();
    return started ? 0 : 3;
}

int attach(const QString& database)
{
    try {
        db::Connection connection;
        connection.open(paramsFor(database));
        std::puts("attached");
        return 0;
    } catch (const std::exception& e) {
        // The failure text goes to standard output because that is the channel runChild()
        // captures.
        std::fputs(data::startFailureText(e).toUtf8().constData(), stdout);
        return 1;
    }
}

} // namespace

int runChildMode(int argc, char** argv)
{
    // A mode needs exactly two arguments; on -1 main() goes on to GoogleTest.
    if (argc != 3)
        return -1;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString database = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("--attach-and-start-companion"))
        return attachAndStartCompanion(database);
    if (mode == QLatin1String("--attach"))
        return attach(database);
    return -1;
}

QString runChild(const QStringList& arguments, int* exitCode)
{
    QProcess child;
    // The child's error output appears with the test's own and stays out of the returned text.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = child.waitForStarted(10000) && child.waitForFinished(60000);
    EXPECT_TRUE(finished) << "child process did not end";
    if (!finished)
        child.kill();
    if (exitCode)
        *exitCode = child.exitCode();
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}

} // namespace apptest
