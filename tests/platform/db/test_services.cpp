// Backup and restore through the Services API, on an attached embedded database.
#include "platform/db/error.h"
#include "platform/db/services.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/private_server.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(Services, BackupAndRestoreCarryTheRowsWhileTheSourceIsAttached)
{
    if (qn::test::PrivateServer::wanted())
        GTEST_SKIP() << "backup and restore work on this computer's own database file";
    qn::test::TempDatabase source(QStringLiteral("CREATE TABLE T (N INTEGER);\n"
                                                 "INSERT INTO T VALUES (7);\nINSERT INTO T VALUES (8);\n"));
    // Both output files go in the source's own temporary folder, under names of their own, so the
    // attached source is never the target.
    const QString backup = QDir(source.folder()).filePath(QStringLiteral("copy.fbk"));
    const QString restored = QDir(source.folder()).filePath(QStringLiteral("copy.fdb"));

    db::backupDatabase(source.params(), source.path(), backup);
    db::restoreDatabase(source.params(), backup, restored);

    // The copy is opened with the source's login and only the path changed. The sum 7 + 8 = 15
    // shows that both rows came through, which an open without error would not.
    db::ConnectionParams params = source.params();
    params.database = restored;
    db::Connection copy;
    copy.open(params);
    db::SqlQuery q(copy, QStringLiteral("SELECT SUM(N) AS S FROM T"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("S")).asInt(), 15);
}

TEST(Services, FailuresAreThrownAndAnExistingFileIsNotReplacedUnlessAsked)
{
    if (qn::test::PrivateServer::wanted())
        GTEST_SKIP() << "backup and restore work on this computer's own database file";
    qn::test::TempDatabase source(QStringLiteral("CREATE TABLE T (N INTEGER);\n"));
    const QString backup = QDir(source.folder()).filePath(QStringLiteral("b.fbk"));
    // The next backup writes to this same path, so a failed backup must leave nothing behind that
    // would stop a later one.
    EXPECT_THROW(db::backupDatabase(source.params(), source.folder() + QStringLiteral("/missing.fdb"), backup),
                 db::Error);
    db::backupDatabase(source.params(), source.path(), backup);
    qn::test::TempDatabase other;
    // With its connection closed, the target is just a file that exists, so the refusal below does
    // not depend on someone having it open.
    other.connection().close();
    EXPECT_THROW(db::restoreDatabase(source.params(), backup, other.path()), db::Error);
    db::restoreDatabase(source.params(), backup, other.path(), true);
}

TEST(Services, OtherAttachmentsAreCounted)
{
    qn::test::TempDatabase database;
    // The connection that asks is left out of the count: alone it gets 0, with one more attached
    // it gets 1.
    EXPECT_EQ(db::otherAttachments(database.connection()), 0);
    {
        // The block's end destroys this second connection, and the count must fall back to 0
        // straight after it.
        auto second = database.openAnother();
        EXPECT_EQ(db::otherAttachments(database.connection()), 1);
    }
    EXPECT_EQ(db::otherAttachments(database.connection()), 0);
}

} // namespace

namespace {

// The full validation, in its own process, passes a sound file and refuses
// one cut short or with pages wiped, though the engine still opens both.
TEST(Services, ValidationReadsTheWholeFile)
{
    if (qn::test::PrivateServer::wanted())
        GTEST_SKIP() << "validation works on this computer's own database file";
    qn::test::TempDatabase source(QStringLiteral("CREATE TABLE T (N INTEGER PRIMARY KEY, S VARCHAR(200));\n"));
    {
        // One transaction covers all 3000 inserts. Its guard rolls back unless commit is reached,
        // so leaving out the commit would back up an empty table.
        db::Transaction fill(source.connection());
        db::SqlQuery insert(source.connection(), QStringLiteral("INSERT INTO T VALUES (:N, :S)"));
        for (int n = 0; n < 3000; ++n) {
            insert.setInt(QStringLiteral("N"), n);
            // The letter cycles through the alphabet, so n = 27 gives 150 times 'b'. The rows add
            // up to 450,000 characters, enough to spread over many pages.
            insert.setString(QStringLiteral("S"), QString(150, QLatin1Char('a' + n % 26)));
            insert.execute();
        }
        fill.commit();
    }
    const QDir folder(source.folder());
    const QString backup = folder.filePath(QStringLiteral("v.fbk"));
    const QString sound = folder.filePath(QStringLiteral("v.fdb"));
    db::backupDatabase(source.params(), source.path(), backup);
    db::restoreDatabase(source.params(), backup, sound);
    // The undamaged copy has to pass first, otherwise the throws expected below would prove
    // nothing about the damage.
    EXPECT_NO_THROW(db::validateApart(source.params(), sound));

    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Writes the bytes under a new name and returns the path. The file is closed before that, so
    // the content is on disk when validation opens it.
    const auto damaged = [&](const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        return path;
    };
    QByteArray wiped = bytes;
    // Overwrites 131,072 bytes from the middle with the same number of zeros. The file keeps its
    // length, so this damage cannot be noticed by size, unlike the cut file.
    wiped.replace(bytes.size() / 2, 16 * 8192, QByteArray(16 * 8192, '\0'));
    // Multiplying before dividing matters in integer arithmetic: 1,000,000 bytes give 900,000,
    // while 9 / 10 taken first would give 0.
    for (const QString& path : {damaged(QStringLiteral("cortado.fdb"), bytes.left(bytes.size() * 9 / 10)),
                                damaged(QStringLiteral("zerado.fdb"), wiped)})
        EXPECT_THROW(db::validateApart(source.params(), path), db::Error) << path.toStdString();
}

} // namespace
