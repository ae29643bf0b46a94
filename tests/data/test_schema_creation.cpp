/*
 * Creates databases in a temporary folder, through the data functions and through the quiranova
 * command line, and opens them again to see what they hold. The cases cover a normal database with
 * its seed rows, a fiscal one without them, a path that is already taken, a database without a
 * version stamp, and a creation killed halfway. Creation must refuse an existing file and must put
 * nothing at the final path before the database is complete.
 */
#include "data/database_creation.h"
#include "data/schema_version.h"

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Reads the first column of the first row without testing for the end, so the statement must
// return a row. SELECT COUNT(*) does so even for an empty table, with 0.
int count(db::Connection& connection, const QString& sql)
{
    db::SqlQuery query(connection, sql);
    query.open();
    return query.field(0).asInt();
}

class DatabaseCreationTest : public ::testing::Test {
protected:
    QString pathOf(const QString& relative) const { return folder_.filePath(relative); }

    // Opens a new connection with the parameters from the environment; the caller owns it.
    std::unique_ptr<db::Connection> open(const QString& path)
    {
        auto connection = std::make_unique<db::Connection>();
        connection->open(db::ConnectionParams::fromEnvironment(path));
        return connection;
    }

    // A new folder for each test, removed with its contents afterwards, which is why the tests can
    // use the same file names.
    QTemporaryDir folder_;
};

TEST_F(DatabaseCreationTest, NewDatabaseHoldsSchemaSeedRowsAndVersion)
{
    const QString path = pathOf(QStringLiteral("DADOS/CONTROLE.FDB")); // the folder is made too
    data::createDatabase(path);
    auto connection = open(path);

    EXPECT_EQ(data::schemaVersion(*connection), data::kSchemaVersion);
    EXPECT_EQ(count(*connection, QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE AUTCOD_EMP = 1")), 1);
    // Together with the line above: there is exactly one company row, and its key is 1.
    EXPECT_EQ(count(*connection, QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), 1);

    db::SqlQuery categories(*connection,
                            QStringLiteral("SELECT AUTOCOD, NOME_CAT, USO FROM CATEGORIA_DESP ORDER BY AUTOCOD"));
    QStringList rows;
    for (categories.open(); !categories.eof(); categories.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(categories.field(0).asString(), categories.field(1).asString().trimmed(),
                         categories.field(2).asString());
    // The standard categories occupy the keys 16 to 19; SchemaKeysTest expects the next new one to
    // get 20.
    EXPECT_EQ(rows,
              (QStringList{"16 SUPRIMENTO DE CAIXA 1", "17 VENDAS E RECEBIMENTOS 1", "18 SALDO ANTERIOR 1",
                           "19 DESPESAS GERAIS 0"}));

    db::SqlQuery charset(*connection, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"));
    charset.open();
    EXPECT_EQ(charset.field(0).asString(), QStringLiteral("WIN1252"));
}

TEST_F(DatabaseCreationTest, FiscalDatabaseHasTheSchemaWithoutSeedRows)
{
    const QString path = pathOf(QStringLiteral("fiscal/controle.fdb"));
    data::createFiscalDatabase(path);
    auto connection = open(path);

    EXPECT_EQ(data::schemaVersion(*connection), data::kSchemaVersion);
    EXPECT_EQ(count(*connection, QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), 0);
    db::SqlQuery insert(*connection, QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (57, 'X')"));
    insert.execute();
    // The test writes to PRODUTOS alone, so finding 57 in PESQ_CODPROD shows that the schema's own
    // objects supply it.
    EXPECT_EQ(count(*connection, QStringLiteral("SELECT COUNT(*) FROM PESQ_CODPROD WHERE COD_PROD = 57")), 1);
}

TEST_F(DatabaseCreationTest, ExistingPathIsRefusedAndLeftAlone)
{
    const QString path = pathOf(QStringLiteral("CONTROLE.FDB"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("dados da loja");
    }
    // Both functions meet the same file in turn, so the second pass also depends on the first
    // having left it intact.
    for (auto create : {data::createDatabase, data::createFiscalDatabase}) {
        try {
            create(path);
            ADD_FAILURE() << "an existing file was accepted";
        } catch (const data::CreationError& e) {
            // The message has to name the path, so that the user can tell which file is in the
            // way.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("dados da loja"));
    }
}

TEST_F(DatabaseCreationTest, DatabaseWithoutStampReadsAsVersionZero)
{
    const QString path = pathOf(QStringLiteral("old.fdb"));
    // Creates a bare database through the connection class, without the project's schema. Reading
    // its version must give 0 and not fail.
    db::Connection::createDatabase(path, db::ConnectionParams::fromEnvironment(path));
    auto connection = open(path);
    EXPECT_EQ(data::schemaVersion(*connection), 0);
}

// The command line the build and the run script use.
TEST_F(DatabaseCreationTest, CommandLineCreatesOnceThenRefuses)
{
    // If QN_BIN_DIR is not set, the path becomes "/quiranova", and the test is normally skipped.
    const QString program = qEnvironmentVariable("QN_BIN_DIR") + QStringLiteral("/quiranova");
    if (!QFile::exists(program))
        GTEST_SKIP() << "quiranova not built";
    const QString path = pathOf(QStringLiteral("DADOS/CONTROLE.FDB"));

    QProcess first;
    first.start(program, {QStringLiteral("--create-database"), path});
    // The limit is in milliseconds, so two minutes; a timeout ends the test here.
    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(path));

    QProcess again;
    again.start(program, {QStringLiteral("--create-database"), path});
    ASSERT_TRUE(again.waitForFinished(120000));
    EXPECT_NE(again.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(again.readAllStandardError()).contains(path));
}

// Killed as soon as its first file appears: nothing is left at the final
// path, so the next creation (and a first start) does not meet half a database.
TEST_F(DatabaseCreationTest, KilledCreationLeavesNothingAtTheFinalPath)
{
    const QString program = qEnvironmentVariable("QN_BIN_DIR") + QStringLiteral("/quiranova");
    if (!QFile::exists(program))
        GTEST_SKIP() << "quiranova not built";
    const QString path = pathOf(QStringLiteral("DADOS/CONTROLE.FDB"));

    // Its own lock folder: a process killed inside the engine may leave the
    // lock table it shared in a state another process waits on.
    QTemporaryDir locks;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), locks.path());
    QProcess creation;
    creation.setProcessEnvironment(env);
    creation.start(program, {QStringLiteral("--create-database"), path});
    ASSERT_TRUE(creation.waitForStarted());
    const QDir folder(pathOf(QStringLiteral("DADOS")));
    while (creation.state() == QProcess::Running && folder.entryList(QDir::Files).isEmpty())
        QThread::msleep(2);
    if (creation.state() != QProcess::Running)
        GTEST_SKIP() << "finished before it could be interrupted";
    // kill() gives the process no chance to clean up, so an unfinished file may stay behind under
    // another name.
    creation.kill();
    creation.waitForFinished();

    EXPECT_FALSE(QFile::exists(path));
    // The next creation in the folder removes the abandoned build.
    data::createDatabase(path);
    EXPECT_EQ(data::schemaVersion(*open(path)), data::kSchemaVersion);
    // One file in the folder means that the leftovers are gone too.
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QStringLiteral("CONTROLE.FDB")});
}

} // namespace
