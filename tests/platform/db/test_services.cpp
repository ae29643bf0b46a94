// Backup and restore through the Services API, on an attached embedded database.
#include "platform/db/error.h"
#include "platform/db/services.h"
#include "platform/db/sql_query.h"
#include "support/private_server.h"
#include "support/test_database.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(Services, BackupAndRestoreCarryTheRowsWhileTheSourceIsAttached)
{
    if (qn::test::PrivateServer::wanted())
        GTEST_SKIP() << "backup and restore work on this computer's own database file";
    qn::test::TempDatabase source(QStringLiteral("CREATE TABLE T (N INTEGER);\n"
                                                 "INSERT INTO T VALUES (7);\nINSERT INTO T VALUES (8);\n"));
    const QString backup = QDir(source.folder()).filePath(QStringLiteral("copy.fbk"));
    const QString restored = QDir(source.folder()).filePath(QStringLiteral("copy.fdb"));

    db::backupDatabase(source.params(), source.path(), backup);
    db::restoreDatabase(source.params(), backup, restored);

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
    EXPECT_THROW(db::backupDatabase(source.params(), source.folder() + QStringLiteral("/missing.fdb"), backup),
                 db::Error);
    db::backupDatabase(source.params(), source.path(), backup);
    qn::test::TempDatabase other;
    other.connection().close();
    EXPECT_THROW(db::restoreDatabase(source.params(), backup, other.path()), db::Error);
    db::restoreDatabase(source.params(), backup, other.path(), true);
}

TEST(Services, OtherAttachmentsAreCounted)
{
    qn::test::TempDatabase database;
    EXPECT_EQ(db::otherAttachments(database.connection()), 0);
    {
        auto second = database.openAnother();
        EXPECT_EQ(db::otherAttachments(database.connection()), 1);
    }
    EXPECT_EQ(db::otherAttachments(database.connection()), 0);
}

} // namespace
