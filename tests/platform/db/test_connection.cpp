#include "test_query_fixture.h"

#include "platform/db/error.h"
#include "platform/db/generator.h"
#include "platform/db/script.h"
#include "platform/db/stored_proc.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QTemporaryDir>

using db::SqlQuery;

namespace {

TEST(Connection, CreateDatabaseRefusesExistingFileAndSetsCharset)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("novo.fdb"));
    db::ConnectionParams params = db::ConnectionParams::fromEnvironment(path);
    db::Connection::createDatabase(path, params, 16384);
    try {
        db::Connection::createDatabase(path, params);
        FAIL() << "an existing file was overwritten";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    db::Connection c;
    c.open(params);
    SqlQuery q(c,
               QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME), MON$PAGE_SIZE, MON$SQL_DIALECT "
                              "FROM RDB$DATABASE CROSS JOIN MON$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("WIN1252"));
    EXPECT_EQ(q.field(1).asInt(), 16384);
    EXPECT_EQ(q.field(2).asInt(), 3);
    c.close();
    EXPECT_FALSE(c.isOpen());
    EXPECT_THROW(SqlQuery(c, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).open(), db::Error);

    db::Connection missing;
    EXPECT_THROW(missing.open(db::ConnectionParams::fromEnvironment(dir.filePath(QStringLiteral("nada.fdb")))),
                 db::Error);
    EXPECT_FALSE(missing.isOpen());
}

TEST_F(DbSuite, SetGeneratorNeverMovesBackwards)
{
    const struct {
        qint64 asked;
        qint64 after;
    } steps[] = {{100, 100}, {50, 100}, {100, 100}, {Q_INT64_C(5000000000), Q_INT64_C(5000000000)}};
    db::executeScript(conn(), QStringLiteral("CREATE SEQUENCE GEN_TEST;"));
    for (const auto& s : steps) {
        EXPECT_EQ(db::setGenerator(conn(), QStringLiteral("gen_test"), s.asked), s.after);
        EXPECT_EQ(db::generatorValue(conn(), QStringLiteral("GEN_TEST")), s.after);
    }
    EXPECT_THROW(db::setGenerator(conn(), QStringLiteral("GEN_TEST, 1) FROM RDB$DATABASE --"), 1), db::Error);
    EXPECT_THROW(db::setGenerator(conn(), QStringLiteral("NO_SUCH_GEN"), 1), db::Error);

    // Inside a transaction the move follows the commit; a rollback drops it.
    {
        db::Transaction t(conn());
        db::setGenerator(conn(), QStringLiteral("GEN_TEST"), Q_INT64_C(6000000000));
        EXPECT_EQ(db::generatorValue(conn(), QStringLiteral("GEN_TEST")), Q_INT64_C(5000000000));
    }
    EXPECT_EQ(db::generatorValue(conn(), QStringLiteral("GEN_TEST")), Q_INT64_C(5000000000));
    {
        db::Transaction t(conn());
        db::setGenerator(conn(), QStringLiteral("GEN_TEST"), Q_INT64_C(6000000000));
        t.commit();
    }
    EXPECT_EQ(db::generatorValue(conn(), QStringLiteral("GEN_TEST")), Q_INT64_C(6000000000));
}

TEST(Script, SplitsOnTerminatorsOutsideLiteralsAndComments)
{
    const QStringList parts = db::splitScript(QStringLiteral(R"(
        SET SQL DIALECT 3;
        /* a comment; with a terminator */
        INSERT INTO T VALUES ('a;b', "c;d"); -- trailing; comment
        SET TERM ^ ;
        CREATE PROCEDURE P AS BEGIN EXIT; END^
        SET TERM ; ^
        COMMIT WORK;
        SET GENERATOR G TO 5;
        -- only a comment at the end
    )"));
    ASSERT_EQ(parts.size(), 4) << parts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO T VALUES ('a;b', \"c;d\")"));
    EXPECT_EQ(parts[1], QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
    EXPECT_EQ(parts[2], QStringLiteral("COMMIT WORK"));
    EXPECT_EQ(parts[3], QStringLiteral("SET GENERATOR G TO 5"));
}

TEST_F(DbSuite, ExecuteScriptRunsDdlProceduresAndData)
{
    db::executeScript(conn(), QStringLiteral(R"(
        CREATE TABLE SCRIPTED (ID INTEGER NOT NULL, TXT VARCHAR(20));
        INSERT INTO SCRIPTED VALUES (1, 'um; dois');
        SET TERM !! ;
        CREATE PROCEDURE SP_DOUBLE (X INTEGER) RETURNS (Y INTEGER) AS
        BEGIN
          Y = :X * 2; /* body uses ; freely */
        END !!
        SET TERM ; !!
        COMMIT;
        INSERT INTO SCRIPTED VALUES (2, NULL);
    )"));
    db::StoredProc twice(conn(), QStringLiteral("SP_DOUBLE"));
    twice.setParam(0, QVariant(21));
    twice.execute();
    EXPECT_EQ(twice.output("Y").asInt(), 42);
    SqlQuery q(conn(), QStringLiteral("SELECT LIST(TXT, '|') FROM SCRIPTED"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("um; dois"));

    try {
        db::executeScript(conn(),
                          QStringLiteral("INSERT INTO SCRIPTED VALUES (3, 'x');\n"
                                         "CREATE TABLE BROKEN (ID NO_SUCH_TYPE);"));
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CREATE TABLE BROKEN"))) << e.what();
        EXPECT_EQ(e.statement(), QStringLiteral("CREATE TABLE BROKEN (ID NO_SUCH_TYPE)"));
    }
    // The failing script's uncommitted insert went with it.
    SqlQuery count(conn(), QStringLiteral("SELECT COUNT(*) FROM SCRIPTED"));
    count.open();
    EXPECT_EQ(count.field(0).asInt(), 2);
}

} // namespace
