/*
 * Runs the real quiranova program in a temporary home and watches it from outside. QuiranovaHome
 * prepares folders, database and settings, and environment() points the program at them.
 * QuiranovaProcess starts it and then polls its open files or its error log. Files the program is
 * to read at start must be written before a QuiranovaProcess is constructed.
 */
#include "quiranova_process.h"

#include "platform/base/failure_report.h"
#include "support/project_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace apptest {

namespace {

constexpr int kStateWait = 60000; // a loaded machine starts a program slowly

} // namespace

QString quiranovaProgram()
{
    return qEnvironmentVariable("QN_BIN_DIR") + QStringLiteral("/quiranova");
}

QuiranovaHome::QuiranovaHome()
{
    for (const char* folder : {"programa/DADOS", "config/quiranova", "data"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
}

// Copies a fresh project database into the home and returns the path with symbolic links resolved,
// the form waitUntilHolding() needs for its comparison.
QString QuiranovaHome::createDatabase()
{
    const QString database = QDir(path()).filePath(QStringLiteral("DADOS/CONTROLE.FDB"));
    auto source = qn::test::projectDatabase();
    // Closed before the copy, so that this connection is not writing to the file meanwhile.
    source->connection().close();
    EXPECT_TRUE(QFile::copy(source->path(), database));
    return QFileInfo(database).canonicalFilePath();
}

void QuiranovaHome::writeConfig(const QByteArray& content)
{
    QFile config(QDir(path()).filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(content);
}

void QuiranovaHome::writeDatabaseUser(const QString& user, const QString& password)
{
    QFile secrets(dir_.filePath(QStringLiteral("config/quiranova/secrets.ini")));
    ASSERT_TRUE(secrets.open(QIODevice::WriteOnly));
    // Narrowed to the owner before the password is written.
    secrets.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    secrets.write(QStringLiteral("[SECRETS]\nISC_USER=%1\nISC_PASSWORD=%2\n").arg(user, password).toUtf8());
}

QProcessEnvironment QuiranovaHome::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUIRANOVA_HOME"), path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Login variables of the test run are not passed on, so they can't stand in for what
    // secrets.ini holds.
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

// Reads the error texts back from the failure log, one per entry; a log that can't be opened
// counts as no errors.
QStringList QuiranovaHome::errorBoxes() const
{
    QFile log(dir_.filePath(QStringLiteral("data/quiranova/erros.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList boxes;
    const QStringList entries =
        QString::fromUtf8(log.readAll()).split(QLatin1String(base::kFailureLogSeparator) + u'\n', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        // The date and time, then the text up to its details.
        const QString text = entry.section(u'\n', 1);
        // Keeps what stands before the details heading; an entry without that heading is kept
        // whole.
        boxes << text.section(QStringLiteral("\nDetalhes:\n"), 0, 0).trimmed();
    }
    return boxes;
}

// Counts the errors already logged before the program starts, so that a home used for several runs
// reports only new ones.
QuiranovaProcess::QuiranovaProcess(const QuiranovaHome& home) : home_(home), boxesBefore_(home.errorBoxes().size())
{
    process_.setProcessEnvironment(home.environment());
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(quiranovaProgram(), {});
    EXPECT_TRUE(process_.waitForStarted());
}

QuiranovaProcess::~QuiranovaProcess()
{
    // A test that ends early leaves no program running behind it.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

// Each entry in Linux's /proc/PID/fd links to an open file, so a link to the given file shows that
// the process holds it. The path must be absolute and free of symbolic links to match.
bool QuiranovaProcess::waitUntilHolding(const QString& file)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(process_.processId()));
    return QTest::qWaitFor(
        [&] {
            for (const QFileInfo& fd :
                 fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == file)
                    return true;
            return false;
        },
        kStateWait);
}

bool QuiranovaProcess::waitForErrorBox()
{
    // qWaitFor keeps handling events between checks and gives up with false after kStateWait.
    return QTest::qWaitFor([&] { return home_.errorBoxes().size() > boxesBefore_; }, kStateWait);
}

void QuiranovaProcess::signal(int number)
{
    ::kill(pid_t(process_.processId()), number);
}

bool QuiranovaProcess::waitForEnd(int milliseconds)
{
    // Returns false on timeout, and also when the process has already ended.
    return process_.waitForFinished(milliseconds);
}

} // namespace apptest
