// A save the database refuses leaves the dataset on a consistent row: cancel,
// edit again, save again and delete all work, while views re-read the current
// record on every signal.

#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class RefusedApply : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("client-dataset-refused"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE OPER (CODIGO INTEGER NOT NULL PRIMARY KEY, USUARIO VARCHAR(20) NOT NULL UNIQUE,
                                   NIVEL INTEGER);
            )"));
        });
    }
    static void TearDownTestSuite() { db_.reset(); }

    void SetUp() override
    {
        exec(QStringLiteral("DELETE FROM OPER"));
        exec(QStringLiteral("INSERT INTO OPER VALUES (1, 'ADMIN', 1)"));
        exec(QStringLiteral("INSERT INTO OPER VALUES (2, 'CAIXA', 4)"));
        ds = std::make_unique<db::ClientDataSet>();
        ds->setConnection(&db_->connection());
        ds->setCommandText(QStringLiteral("SELECT * FROM OPER ORDER BY CODIGO"));
        // A bound view: every signal re-reads the whole current record.
        auto readAll = [this] {
            if (!ds->isActive())
                return;
            ++reads;
            for (int i = 0; i < ds->fieldCount(); ++i)
                ds->field(i)->asString();
            for (int r = 0; r < ds->rowCount(); ++r)
                ds->storedValueAt(r, 0);
        };
        QObject::connect(ds.get(), &db::ClientDataSet::dataReset, readAll);
        QObject::connect(ds.get(), &db::ClientDataSet::currentRowChanged, readAll);
        QObject::connect(ds.get(), &db::ClientDataSet::rowChanged, readAll);
        QObject::connect(ds.get(), &db::ClientDataSet::stateChanged, readAll);
        QObject::connect(ds.get(), &db::ClientDataSet::rowsRemoved, readAll);
        ds->open();
    }

    static int exec(const QString& sql)
    {
        db::SqlQuery q(db_->connection(), sql);
        return q.execute();
    }
    static int count(const QString& where = QStringLiteral("1 = 1"))
    {
        db::SqlQuery q(db_->connection(), QStringLiteral("SELECT COUNT(*) FROM OPER WHERE ") + where);
        q.open();
        return q.field(0).asInt();
    }
    QString usuario() { return ds->fieldByName(QStringLiteral("USUARIO"))->asString(); }

    // A new operator whose name already exists, refused by the database.
    void refusedNew(bool enclosed)
    {
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO"))->setValue(3);
        ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("CAIXA"));
        ds->post();
        refuse(enclosed);
    }
    // A change to an existing row, refused the same way.
    void refusedChange(bool enclosed)
    {
        ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), 2));
        ds->edit();
        ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("ADMIN"));
        ds->post();
        refuse(enclosed);
    }
    void refuse(bool enclosed)
    {
        std::unique_ptr<db::Transaction> t;
        if (enclosed)
            t = std::make_unique<db::Transaction>(db_->connection());
        EXPECT_THROW(ds->applyUpdates(0), db::Error);
        EXPECT_EQ(ds->changeCount(), 1) << "the refused change stays pending";
    }

    static std::unique_ptr<qn::test::TempDatabase> db_;
    std::unique_ptr<db::ClientDataSet> ds;
    int reads = 0;
};

std::unique_ptr<qn::test::TempDatabase> RefusedApply::db_;

TEST_F(RefusedApply, CancelAfterARefusedSaveComesBackToTheStoredRows)
{
    for (bool enclosed : {false, true}) {
        SCOPED_TRACE(enclosed ? "inside a transaction" : "on its own");
        refusedNew(enclosed);
        EXPECT_EQ(usuario(), QStringLiteral("CAIXA"));
        reads = 0;
        ds->cancelUpdates();
        EXPECT_GT(reads, 0);
        EXPECT_EQ(ds->changeCount(), 0);
        EXPECT_EQ(ds->rowCount(), 2);
        ASSERT_GE(ds->recNo(), 1);
        EXPECT_FALSE(usuario().isEmpty());

        refusedChange(enclosed);
        ds->cancelUpdates();
        EXPECT_EQ(ds->rowCount(), 2);
        ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), 2));
        EXPECT_EQ(usuario(), QStringLiteral("CAIXA"));
        EXPECT_EQ(ds->changeCount(), 0);
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(RefusedApply, EditAgainAndSaveAfterARefusalWritesTheCorrectedRow)
{
    for (bool enclosed : {false, true}) {
        SCOPED_TRACE(enclosed ? "inside a transaction" : "on its own");
        exec(QStringLiteral("DELETE FROM OPER WHERE CODIGO > 2"));
        ds->close();
        ds->open();
        refusedNew(enclosed);
        ds->edit();
        ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("VENDEDOR"));
        ds->post();
        {
            db::Transaction t(db_->connection());
            EXPECT_EQ(ds->applyUpdates(0), 0);
            t.commit();
        }
        EXPECT_EQ(ds->changeCount(), 0);
        EXPECT_EQ(usuario(), QStringLiteral("VENDEDOR"));
        EXPECT_EQ(count(QStringLiteral("CODIGO = 3 AND USUARIO = 'VENDEDOR'")), 1);

        refusedChange(enclosed);
        ds->edit();
        ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("CAIXA 2"));
        ds->post();
        EXPECT_EQ(ds->applyUpdates(0), 0);
        EXPECT_EQ(count(QStringLiteral("CODIGO = 2 AND USUARIO = 'CAIXA 2'")), 1);
        exec(QStringLiteral("UPDATE OPER SET USUARIO = 'CAIXA' WHERE CODIGO = 2"));
        ds->close();
        ds->open();
    }
}

TEST_F(RefusedApply, DeleteAfterARefusalDropsTheNewRowOrDeletesTheChangedOne)
{
    for (bool enclosed : {false, true}) {
        SCOPED_TRACE(enclosed ? "inside a transaction" : "on its own");
        refusedNew(enclosed);
        ds->deleteRecord();
        EXPECT_EQ(ds->changeCount(), 0) << "a new row never saved leaves nothing to apply";
        EXPECT_EQ(ds->rowCount(), 2);
        EXPECT_FALSE(usuario().isEmpty());
        EXPECT_EQ(ds->applyUpdates(0), 0);
        EXPECT_EQ(count(), 2);
    }

    refusedChange(false);
    ds->deleteRecord();
    EXPECT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(QStringLiteral("CODIGO = 2")), 0);
}

TEST_F(RefusedApply, ARolledBackEnclosingTransactionLeavesARowThatCanBeCancelled)
{
    // The save itself succeeds, a later step of the same transaction fails.
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO"))->setValue(3);
    ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("VENDEDOR"));
    ds->post();
    {
        db::Transaction t(db_->connection());
        EXPECT_EQ(ds->applyUpdates(0), 0);
    }
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(usuario(), QStringLiteral("VENDEDOR"));
    ds->cancelUpdates();
    EXPECT_EQ(ds->rowCount(), 2);
    EXPECT_FALSE(usuario().isEmpty());
    EXPECT_EQ(count(), 2);
}

// The windows' Save and Delete: one transaction each; a refusal keeps the
// change pending (Save) or puts the row back (Delete), and passes the error on.
TEST_F(RefusedApply, SaveAndDeleteInOneTransaction)
{
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO"))->setValue(3);
    ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("CAIXA"));
    EXPECT_THROW(db::applyInTransaction(*ds), db::Error);
    EXPECT_EQ(ds->state(), db::DataSetState::Browse) << "the typed row was posted";
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(count(), 2);

    ds->edit();
    ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("VENDEDOR"));
    db::applyInTransaction(*ds);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(count(QStringLiteral("CODIGO = 3 AND USUARIO = 'VENDEDOR'")), 1);

    // Gone from the table meanwhile: the delete is refused and the row stays.
    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), 2));
    exec(QStringLiteral("DELETE FROM OPER WHERE CODIGO = 2"));
    EXPECT_ANY_THROW(db::deleteInTransaction(*ds));
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(ds->rowCount(), 3);
    EXPECT_TRUE(ds->locate(QStringLiteral("CODIGO"), 2));

    ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), 3));
    db::deleteInTransaction(*ds);
    EXPECT_EQ(ds->rowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("CODIGO = 3")), 0);
}

} // namespace

namespace {

// Another terminal deleted the row, or changed it under a where-all update:
// the save is refused in Portuguese and stays pending.
TEST_F(RefusedApply, ARowDeletedOrChangedElsewhereIsToldInPortuguese)
{
    for (const bool deleted : {true, false}) {
        ds->close();
        ds->setUpdateMode(deleted ? db::UpdateMode::WhereKeyOnly : db::UpdateMode::WhereAll);
        ds->open();
        ASSERT_TRUE(ds->locate(QStringLiteral("CODIGO"), 2));
        exec(deleted ? QStringLiteral("DELETE FROM OPER WHERE CODIGO = 2")
                     : QStringLiteral("UPDATE OPER SET NIVEL = 3 WHERE CODIGO = 2"));
        ds->edit();
        ds->fieldByName(QStringLiteral("USUARIO"))->setValue(QStringLiteral("GERENTE"));
        ds->post();
        try {
            ds->applyUpdates(0);
            ADD_FAILURE() << "applied over a row changed elsewhere";
        } catch (const db::DataSetError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O registro não foi encontrado ou foi alterado em "
                                                              "outro terminal")))
                << e.message().toStdString();
        }
        EXPECT_EQ(ds->changeCount(), 1) << deleted;
        EXPECT_EQ(count(QStringLiteral("USUARIO = 'GERENTE'")), 0) << deleted;
        ds->cancelUpdates();
        exec(QStringLiteral("DELETE FROM OPER WHERE CODIGO = 2"));
        exec(QStringLiteral("INSERT INTO OPER VALUES (2, 'CAIXA', 4)"));
    }
}

} // namespace
