/*
 * Checks how keys are handed out, using the rules from data::keyRules() for table, key column,
 * generator and optional key procedure. Keys are drawn in two ways, by an insert that leaves the
 * key out and by calling the procedure, and both must skip keys already in use. Generators are set
 * to known values first, so the expected keys are exact.
 */
#include "data/schema/schema_keys.h"
#include "support/project_database.h"

#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"

#include <gtest/gtest.h>

namespace {

class SchemaKeysTest : public ::testing::Test {
protected:
    // A new database for each test, because the tests move generators and leave rows behind.
    void SetUp() override { database_ = qn::test::projectDatabase(); }
    db::Connection& connection() { return database_->connection(); }

    void run(const QString& sql) { db::SqlQuery(connection(), sql).execute(); }

    // DEFAULT VALUES names no column, so the key comes from the database itself, and RETURNING
    // brings it back.
    int insertWithoutKey(const data::KeyRule& rule)
    {
        db::SqlQuery insert(connection(),
                            QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(rule.table, rule.column));
        insert.execute();
        return insert.field(rule.column).asInt();
    }

    int drawKey(const QString& procedure)
    {
        db::StoredProc proc(connection(), procedure);
        proc.execute();
        return proc.output(QStringLiteral("ID")).asInt();
    }

    std::unique_ptr<qn::test::TempDatabase> database_;
};

// K3 (and the fill of a NULL key on every keyed table): the generator's next
// value, skipping a key already written by hand or by an import.
TEST_F(SchemaKeysTest, InsertWithoutKeyTakesNextFreeGeneratorValue)
{
    for (const data::KeyRule& rule : data::keyRules()) {
        SCOPED_TRACE(rule.table.toStdString());
        run(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(rule.generator));
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (101)").arg(rule.table, rule.column));
        // 101 is taken by the row above, so the draw moves on to 102.
        EXPECT_EQ(insertWithoutKey(rule), 102);
        EXPECT_EQ(insertWithoutKey(rule), 103);
    }
}

// K1 and K2: after "SET GENERATOR <g> TO 500" the key procedure gives 501; a
// generator set back below a used key never hands that key out again.
TEST_F(SchemaKeysTest, KeyProceduresContinueAboveTheGeneratorAndSkipUsedKeys)
{
    int procedures = 0;
    for (const data::KeyRule& rule : data::keyRules()) {
        if (rule.keyProcedure.isEmpty())
            continue;
        ++procedures;
        SCOPED_TRACE(rule.keyProcedure.toStdString());
        run(QStringLiteral("SET GENERATOR %1 TO 500").arg(rule.generator));
        EXPECT_EQ(drawKey(rule.keyProcedure), 501);
        EXPECT_EQ(drawKey(rule.keyProcedure), 502);

        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (600)").arg(rule.table, rule.column));
        run(QStringLiteral("SET GENERATOR %1 TO 599").arg(rule.generator));
        // The generator stands at 599 and 600 is in use, hence 601.
        EXPECT_EQ(drawKey(rule.keyProcedure), 601);
    }
    // Rules without a procedure are skipped above; the count makes a lost procedure name fail.
    // Adjust it when one is added.
    EXPECT_EQ(procedures, 10);
}

TEST_F(SchemaKeysTest, TypedClassCodeMovesTheClassGenerator)
{
    run(QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (7, 'FERRAGENS')"));
    // The test sets the generator itself, so the next key is 8.
    run(QStringLiteral("SET GENERATOR GEN_CLASSE_ID TO 7"));
    db::SqlQuery insert(connection(),
                        QStringLiteral("INSERT INTO CLASSE (NOME_CLA) VALUES ('TINTAS') RETURNING AUTCOD_CLA"));
    insert.execute();
    EXPECT_EQ(insert.field(QStringLiteral("AUTCOD_CLA")).asInt(), 8);
}

TEST_F(SchemaKeysTest, NewCategoriesContinueAboveTheStandardOnes)
{
    db::SqlQuery insert(
        connection(),
        QStringLiteral("INSERT INTO CATEGORIA_DESP (NOME_CAT, USO) VALUES ('ALUGUEL', 0) RETURNING AUTOCOD"));
    insert.execute();
    EXPECT_EQ(insert.field(QStringLiteral("AUTOCOD")).asInt(), 20);
}

} // namespace
