#include "platform/db/error.h"
#include "platform/db/kept_query.h"
#include "test_query_fixture.h"

namespace {

const QString kInsert = QStringLiteral("INSERT INTO ITEM (ID, NAME, CODE) VALUES (:ID, :NAME, :CODE)");

QString nameOf(db::Connection& c, int id)
{
    db::SqlQuery q(c, QStringLiteral("SELECT COALESCE(NAME, '<null>') FROM ITEM WHERE ID = :ID"));
    q.setInt(QStringLiteral("ID"), id);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

} // namespace

// The next user of a text gets the statement back, without the last one's values.
TEST_F(DbSuite, AKeptStatementComesBackWithoutItsParameters)
{
    const db::SqlQuery* first = nullptr;
    {
        db::KeptQuery q(conn(), kInsert);
        first = &*q;
        q->setInt(QStringLiteral("ID"), 1);
        q->setString(QStringLiteral("NAME"), QStringLiteral("ONE"));
        q->execute();
    }
    db::KeptQuery q(conn(), kInsert);
    EXPECT_EQ(&*q, first);
    q->setInt(QStringLiteral("ID"), 2);
    q->execute();
    EXPECT_EQ(nameOf(conn(), 1), QStringLiteral("ONE"));
    EXPECT_EQ(nameOf(conn(), 2), QStringLiteral("<null>"));
}

// Two users of one text at once (a writer calling another) each have their own.
TEST_F(DbSuite, OneTextTakenTwiceGivesTwoStatements)
{
    insertItem(conn(), 1, QStringLiteral("A"));
    insertItem(conn(), 2, QStringLiteral("B"));
    const QString select = QStringLiteral("SELECT NAME FROM ITEM ORDER BY ID");
    db::KeptQuery outer(conn(), select);
    outer->open();
    {
        db::KeptQuery inner(conn(), select);
        EXPECT_NE(&*inner, &*outer);
        inner->open();
        EXPECT_EQ(inner->field(0).asString(), QStringLiteral("A"));
    }
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(outer->field(0).asString(), QStringLiteral("B"));
}

// A trigger added on the connection is seen by the statements kept before it.
TEST_F(DbSuite, ASchemaChangeDropsTheKeptStatements)
{
    {
        db::KeptQuery q(conn(), kInsert);
        q->setInt(QStringLiteral("ID"), 1);
        q->execute();
    }
    db::SqlQuery(conn(), QStringLiteral("CREATE TRIGGER T_KEPT FOR ITEM BEFORE INSERT AS BEGIN NEW.NAME = 'T'; END"))
        .execute();
    {
        db::KeptQuery q(conn(), kInsert);
        q->setInt(QStringLiteral("ID"), 2);
        q->execute();
    }
    db::SqlQuery(conn(), QStringLiteral("DROP TRIGGER T_KEPT")).execute();
    EXPECT_EQ(nameOf(conn(), 2), QStringLiteral("T"));
}

// A kept statement outliving its connection is let go, not put back.
TEST_F(DbSuite, AKeptStatementMayOutliveItsConnection)
{
    auto other = database().openAnother();
    auto q = std::make_unique<db::KeptQuery>(*other, kInsert);
    (*q)->setInt(QStringLiteral("ID"), 3);
    (*q)->execute();
    other.reset();
    q.reset();
    EXPECT_EQ(countItems(conn()), 1);
}

// A key drawn read-only needs no write transaction; a procedure that writes is refused.
TEST_F(DbSuite, AReadOnlyProcedureRunsWithoutWriting)
{
    db::executeScript(conn(), QStringLiteral(R"(
        SET TERM ^ ;
        CREATE OR ALTER PROCEDURE P_KEY RETURNS (ID INTEGER) AS BEGIN ID = GEN_ID(GEN_ITEM, 1); END^
        CREATE OR ALTER PROCEDURE P_WRITE AS BEGIN INSERT INTO ITEM (ID) VALUES (99); END^
        SET TERM ; ^
    )"));
    db::SqlQuery key(conn(), QStringLiteral("EXECUTE PROCEDURE P_KEY"));
    key.setReadOnly(true);
    key.execute();
    const qint64 first = key.field(QStringLiteral("ID")).asInt64();
    key.execute();
    EXPECT_EQ(key.field(QStringLiteral("ID")).asInt64(), first + 1);

    db::SqlQuery write(conn(), QStringLiteral("EXECUTE PROCEDURE P_WRITE"));
    write.setReadOnly(true);
    EXPECT_THROW(write.execute(), db::Error);
    EXPECT_EQ(countItems(conn()), 0);
}
