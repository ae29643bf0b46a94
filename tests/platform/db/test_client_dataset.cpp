// Client datasets over a real database: fetching, applying, transactions, details.

#include "platform/db/client_dataset.h"
#include "platform/db/error.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The database is built once for the suite, as filling BIG with 20000 rows is costly, and is
// shared through the static db_. SetUp brings PED_ITEM, PED, NOTA and CLI back to a known state,
// while BIG is only read. The sequences are not reset, so a test must not expect a fixed generated
// key: it checks that the key is positive or compares it with what the table holds.
class ClientDataSetDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The script switches its terminator to ^ around the triggers and the block, whose bodies
        // contain semicolons. Both triggers fill the key only when it arrives null, so a test may
        // also give its own key, such as order 100.
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("client-dataset"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE CLI (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), CIDADE VARCHAR(30),
                                  SALDO NUMERIC(15,2), FOTO BLOB SUB_TYPE TEXT);
                CREATE TABLE NOTA (TEXTO VARCHAR(20), VALOR INTEGER);
                CREATE SEQUENCE GEN_PED;
                CREATE TABLE PED (AUTOCOD INTEGER NOT NULL PRIMARY KEY, CLIENTE VARCHAR(20),
                                  TOTAL NUMERIC(15,2) DEFAULT 0);
                CREATE TABLE PED_ITEM (ID INTEGER NOT NULL PRIMARY KEY, ID_PED INTEGER NOT NULL REFERENCES PED,
                                       QTD INTEGER, PRECO NUMERIC(15,2));
                CREATE SEQUENCE GEN_ITEM;
                CREATE TABLE BIG (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));
                SET TERM ^ ;
                CREATE TRIGGER PED_BI FOR PED BEFORE INSERT AS
                BEGIN IF (NEW.AUTOCOD IS NULL) THEN NEW.AUTOCOD = NEXT VALUE FOR GEN_PED; END^
                CREATE TRIGGER PED_ITEM_BI FOR PED_ITEM BEFORE INSERT AS
                BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_ITEM; END^
                EXECUTE BLOCK AS DECLARE I INTEGER = 1;
                BEGIN WHILE (I <= 20000) DO BEGIN
                  INSERT INTO BIG VALUES (:I, 'Nome ' || :I); I = I + 1; END END^
                SET TERM ; ^
            )"));
        });
    }
    static void TearDownTestSuite() { db_.reset(); }

    void SetUp() override
    {
        // Items go before orders: ID_PED references PED, so an order that still has items could
        // not be deleted.
        exec(QStringLiteral("DELETE FROM PED_ITEM"));
        exec(QStringLiteral("DELETE FROM PED"));
        exec(QStringLiteral("DELETE FROM NOTA"));
        exec(QStringLiteral("DELETE FROM CLI"));
        exec(QStringLiteral("INSERT INTO CLI VALUES (1, 'Ana', 'Recife', 10.00, 'foto')"));
        exec(QStringLiteral("INSERT INTO CLI VALUES (2, 'Bruno', 'Natal', 20.50, NULL)"));
        exec(QStringLiteral("INSERT INTO CLI VALUES (3, 'Carla', 'Olinda', NULL, NULL)"));
    }

    static db::Connection& conn() { return db_->connection(); }
    // Runs on the suite's connection unless another is given; the concurrency tests pass a second
    // one to play the other machine.
    static int exec(const QString& sql, db::Connection* c = nullptr)
    {
        db::SqlQuery q(c ? *c : conn(), sql);
        return q.execute();
    }
    static QVariant scalar(const QString& sql)
    {
        db::SqlQuery q(conn(), sql);
        q.open();
        // No row gives an invalid QVariant, which toInt() reads as 0 and toString() as an empty
        // string.
        return q.eof() ? QVariant() : q.field(0).toVariant();
    }
    static std::unique_ptr<db::ClientDataSet> dataSet(const QString& sql)
    {
        auto ds = std::make_unique<db::ClientDataSet>();
        ds->setConnection(&conn());
        ds->setCommandText(sql);
        return ds;
    }

    static std::unique_ptr<qn::test::TempDatabase> db_;
};

std::unique_ptr<qn::test::TempDatabase> ClientDataSetDb::db_;

TEST_F(ClientDataSetDb, PacketsFetchOnDemandAndRecordCountReadsTheRest)
{
    auto ds = dataSet(QStringLiteral("SELECT * FROM BIG ORDER BY ID"));
    ds->setPacketRecords(500);
    ds->open();
    EXPECT_EQ(ds->rowCount(), 500);
    EXPECT_TRUE(ds->canFetchMore());
    // Row 500 is the last one held, so next() has to bring a second packet: 500 + 500 = 1000 rows,
    // with ID 501 current.
    ds->setRecNo(500);
    ds->next();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), 501);
    EXPECT_EQ(ds->rowCount(), 1000);
    // recordCount() reads through to the end, unlike rowCount(), which tells only the rows fetched
    // so far.
    EXPECT_EQ(ds->recordCount(), 20000);
    EXPECT_FALSE(ds->canFetchMore());
    EXPECT_EQ(ds->recNo(), 501); // counting does not move

    // A locate beyond the fetched rows reads on until it finds the row.
    auto other = dataSet(QStringLiteral("SELECT * FROM BIG ORDER BY ID"));
    other->setPacketRecords(1000);
    other->open();
    // The first packet ends at row 1000, so the search must go through fifteen packets. IDs start
    // at 1 and order the rows, hence record number 15000.
    EXPECT_TRUE(other->locate(QStringLiteral("NOME"), QStringLiteral("Nome 15000")));
    EXPECT_EQ(other->recNo(), 15000);
}

TEST_F(ClientDataSetDb, ParamsAndRefreshKeepThePositionByKey)
{
    auto ds = dataSet(QStringLiteral("SELECT * FROM CLI WHERE COD >= :DESDE ORDER BY COD"));
    // Set in lower case here and in upper case further down: parameter names match without regard
    // to case.
    ds->setParam(QStringLiteral("desde"), 2);
    ds->open();
    EXPECT_EQ(ds->recordCount(), 2);
    ds->last();
    exec(QStringLiteral("INSERT INTO CLI (COD, NOME) VALUES (0, 'Zero')"));
    exec(QStringLiteral("INSERT INTO CLI (COD, NOME) VALUES (4, 'Davi')"));
    exec(QStringLiteral("UPDATE CLI SET NOME = 'Carla M.' WHERE COD = 3"));
    ds->setParam(QStringLiteral("DESDE"), 0);
    ds->refresh();
    // With DESDE lowered to 0 the query returns COD 0 to 4, five rows. The dataset stood on COD 3
    // as its second row; keeping the row number would land on COD 1, so the position has to be
    // found again by key.
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("COD"))->asInteger(), 3);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Carla M."));

    ds->edit();
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("x"));
    ds->post();
    // A refresh would overwrite the posted edit that has not reached the database, so it is
    // refused.
    EXPECT_THROW(ds->refresh(), db::DataSetError); // unapplied changes
    EXPECT_THROW(ds->setParam(QStringLiteral("NAO_HA"), 1), db::DataSetError);
}

TEST_F(ClientDataSetDb, WhereKeyOnlyWritesOnlyTheChangedColumns)
{
    auto ds = dataSet(QStringLiteral("SELECT * FROM CLI ORDER BY COD"));
    ds->setUpdateMode(db::UpdateMode::WhereKeyOnly);
    ds->open();
    ds->locate(QStringLiteral("COD"), 2);
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Bruno S."));
    ds->post();
    EXPECT_EQ(ds->changeCount(), 1);
    // Posting only moves the edit into the change log; the value as fetched stays readable until
    // the change is applied.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->oldValue().toString(), QStringLiteral("Bruno"));

    // Another machine changes another column in the meantime.
    auto other = db_->openAnother();
    exec(QStringLiteral("UPDATE CLI SET CIDADE = 'Mossoró' WHERE COD = 2"), other.get());

    // The row is found by COD alone, so the other machine's change is no conflict. Only NOME is
    // written: sending every column would put Natal back over Mossoró.
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME || '/' || CIDADE FROM CLI WHERE COD = 2")).toString(),
              QStringLiteral("Bruno S./Mossoró"));
}

TEST_F(ClientDataSetDb, WhereAllDetectsAConcurrentChange)
{
    auto ds = dataSet(QStringLiteral("SELECT * FROM CLI ORDER BY COD"));
    ds->open(); // where-all is the default
    ds->locate(QStringLiteral("COD"), 1);
    ds->edit();
    ds->fieldByName(QStringLiteral("SALDO"))->setAsFloat(99.99);
    ds->post();
    ds->locate(QStringLiteral("COD"), 3); // null SALDO takes part as IS NULL
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Carla R."));
    ds->post();

    auto other = db_->openAnother();
    // The pending update of COD 1 looks for CIDADE = 'Recife' among its conditions and will now
    // match no row, which is how the conflict shows.
    exec(QStringLiteral("UPDATE CLI SET CIDADE = 'Olinda' WHERE COD = 1"), other.get()); // Recife → Olinda

    EXPECT_THROW(ds->applyUpdates(0), db::DataSetError);
    EXPECT_EQ(ds->changeCount(), 2); // nothing applied, everything kept
    // The change to COD 3 has no conflict of its own, yet it must not stay in the database when
    // the allowance of zero errors is exceeded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CLI WHERE COD = 3")).toString(), QStringLiteral("Carla"));

    // With room for one error the good row goes through; the conflicting one stays.
    EXPECT_EQ(ds->applyUpdates(1), 1);
    // What remains is the SALDO of COD 1: 99.99 in the dataset, still 10.00 in the database.
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CLI WHERE COD = 3")).toString(), QStringLiteral("Carla R."));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SALDO FROM CLI WHERE COD = 1")).toDouble(), 10.0);

    ds->cancelUpdates();
    EXPECT_EQ(ds->changeCount(), 0);
    ds->locate(QStringLiteral("COD"), 1);
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("SALDO"))->asFloat(), 10.0);
}

TEST_F(ClientDataSetDb, TriggerFilledKeyComesBackSoTheRowCanBeEditedAndDeleted)
{
    auto ds = dataSet(QStringLiteral("select * from ped"));
    ds->setUpdateMode(db::UpdateMode::WhereKeyOnly);
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CLIENTE"))->setAsString(QStringLiteral("Ana"));
    ds->post();
    // A post is local, so the trigger has not run and there is no key yet.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("AUTOCOD"))->isNull());
    EXPECT_EQ(ds->applyUpdates(0), 0);
    // The apply brings the generated key back into the current row. The edit and the delete below
    // depend on it, because with WhereKeyOnly a null key would match no row.
    const int key = ds->fieldByName(QStringLiteral("AUTOCOD"))->asInteger();
    EXPECT_GT(key, 0);
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("TOTAL"))->asFloat(), 0.0); // the column default too

    ds->edit();
    ds->fieldByName(QStringLiteral("TOTAL"))->setAsFloat(12.5);
    ds->post();
    ds->applyUpdates(0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TOTAL FROM PED WHERE AUTOCOD = %1").arg(key)).toDouble(), 12.5);

    ds->deleteRecord();
    ds->applyUpdates(0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PED")).toInt(), 0);
}

TEST_F(ClientDataSetDb, TableWithoutKeyIsWrittenByDbKey)
{
    exec(QStringLiteral("INSERT INTO NOTA VALUES ('igual', 1)"));
    // The twins are equal in every column, so no condition on values can tell them apart; only the
    // row's address can.
    exec(QStringLiteral("INSERT INTO NOTA VALUES ('igual', 1)"));
    auto ds = dataSet(QStringLiteral("SELECT * FROM NOTA"));
    ds->open();
    EXPECT_EQ(ds->fieldCount(), 2); // the row address is not a field
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR"))->setAsInteger(2);
    ds->post();
    ds->applyUpdates(0);
    // One twin becomes 2 and the other stays 1, so the sum is 3. A match by values would change
    // both and give 4.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(VALOR) FROM NOTA")).toInt(), 3); // only one of the twins

    ds->append();
    ds->fieldByName(QStringLiteral("TEXTO"))->setAsString(QStringLiteral("nova"));
    ds->post();
    ds->applyUpdates(0);
    // Deleting the row just inserted needs its address as well, so the apply must have learnt it.
    // Two twins plus one new row, less this one, leaves 2.
    ds->deleteRecord();
    ds->applyUpdates(0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NOTA")).toInt(), 2);
}

TEST_F(ClientDataSetDb, ApplyInsideATransactionIsRestoredOnRollbackAndAppliesAgain)
{
    auto ds = dataSet(QStringLiteral("SELECT * FROM PED"));
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CLIENTE"))->setAsString(QStringLiteral("Bia"));
    ds->post();
    ds->locate(QStringLiteral("CLIENTE"), QStringLiteral("Bia"));

    {
        db::Transaction tx(conn());
        EXPECT_EQ(ds->applyUpdates(0), 0);
        // The log is already empty although the outer transaction is still open, so the dataset
        // has to be able to restore it if that transaction fails.
        EXPECT_EQ(ds->changeCount(), 0);
        exec(QStringLiteral("INSERT INTO PED (CLIENTE) VALUES ('outro')"));
        tx.rollback(); // the save as a whole failed
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PED")).toInt(), 0);
    EXPECT_EQ(ds->changeCount(), 1);
    // The key the trigger gave is taken back with the rollback; the next apply sends a null again
    // and gets a new one.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("AUTOCOD"))->isNull());

    {
        db::Transaction tx(conn());
        ds->applyUpdates(0);
        tx.commit();
    }
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLIENTE FROM PED")).toString(), QStringLiteral("Bia"));
    // Compared with the table and not with a number, since a sequence does not go back on
    // rollback.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUTOCOD FROM PED")).toInt(),
              ds->fieldByName(QStringLiteral("AUTOCOD"))->asInteger());

    // A database refusal comes through as the database's own error; nothing is kept.
    const int saved = ds->fieldByName(QStringLiteral("AUTOCOD"))->asInteger();
    ds->append();
    // Reusing a stored key makes the primary key refuse the insert; the row stays in the log as
    // the one pending change.
    ds->fieldByName(QStringLiteral("AUTOCOD"))->setAsInteger(saved);
    ds->post();
    EXPECT_THROW(ds->applyUpdates(0), db::Error);
    EXPECT_EQ(ds->changeCount(), 1);
}

TEST_F(ClientDataSetDb, NestedDetailsApplyWithTheirMaster)
{
    exec(QStringLiteral("INSERT INTO PED (AUTOCOD, CLIENTE) VALUES (100, 'Velho')"));
    exec(QStringLiteral("INSERT INTO PED_ITEM (ID_PED, QTD, PRECO) VALUES (100, 1, 5)"));
    exec(QStringLiteral("INSERT INTO PED_ITEM (ID_PED, QTD, PRECO) VALUES (100, 2, 5)"));

    auto master = dataSet(QStringLiteral("SELECT * FROM PED ORDER BY AUTOCOD"));
    master->setUpdateMode(db::UpdateMode::WhereKeyOnly);
    // The detail's :AUTOCOD is filled from the master's current row, and the pair links the
    // detail's ID_PED to the master's AUTOCOD.
    auto* items = master->addNestedDetail(QStringLiteral("SQL_ITENS"),
                                          QStringLiteral("SELECT * FROM PED_ITEM WHERE ID_PED = :AUTOCOD ORDER BY ID"),
                                          {{QStringLiteral("ID_PED"), QStringLiteral("AUTOCOD")}});
    auto* total = items->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(QTD*PRECO)"));
    master->open();
    EXPECT_EQ(items->recordCount(), 2);
    // 1*5 + 2*5 = 15 for the items of order 100.
    EXPECT_DOUBLE_EQ(total->value().toDouble(), 15.0);

    // A new order with two items: the order's key comes from its trigger.
    master->append();
    master->fieldByName(QStringLiteral("CLIENTE"))->setAsString(QStringLiteral("Novo"));
    master->post();
    // The new order has no key yet, and its detail must start empty instead of keeping the items
    // of order 100.
    EXPECT_TRUE(items->isEmpty());
    for (int q = 1; q <= 2; ++q) {
        items->append();
        // ID_PED is left unset on purpose: the order's key does not exist until the apply. The
        // total then is 1*3 + 2*3 = 9.
        items->fieldByName(QStringLiteral("QTD"))->setAsInteger(q);
        items->fieldByName(QStringLiteral("PRECO"))->setAsFloat(3);
        items->post();
    }
    EXPECT_DOUBLE_EQ(total->value().toDouble(), 9.0);

    // The old order goes, with its items, in the same apply.
    master->first();
    master->deleteRecord();
    EXPECT_EQ(master->changeCount(), 2 + 2 + 2); // an order in and one out, 2 new and 2 old items
    // Called on the detail, yet it empties the master's log. The reference between the tables
    // dictates the order of the work: the new order goes in before its items, and the old items go
    // out before their order.
    EXPECT_EQ(items->applyUpdates(0), 0); // a detail applies through its master
    EXPECT_EQ(master->changeCount(), 0);

    const int key = master->fieldByName(QStringLiteral("AUTOCOD"))->asInteger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PED")).toInt(), 1);
    // Both new items must carry the key the trigger gave their order, and the next line shows that
    // no item of order 100 is left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PED_ITEM WHERE ID_PED = %1").arg(key)).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PED_ITEM")).toInt(), 2);

    // The detail refreshes alone and sees what another machine added.
    exec(QStringLiteral("INSERT INTO PED_ITEM (ID_PED, QTD, PRECO) VALUES (%1, 10, 1)").arg(key));
    items->refresh();
    EXPECT_EQ(items->recordCount(), 3);
    // The added item counts 10*1, so the total goes from 9 to 19.
    EXPECT_DOUBLE_EQ(total->value().toDouble(), 19.0);
}

} // namespace
