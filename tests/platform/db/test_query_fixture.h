/*
 * Gives the tests of a suite one temporary Firebird database with an ITEM table covering the
 * common column types, and a shared connection to it. The script runs once per suite, and ITEM is
 * emptied before each test, so rows do not carry over, while nothing here resets GEN_ITEM between
 * tests. The helpers take the connection as an argument, so a test can write through one and count
 * through another.
 */
#pragma once

#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <memory>

// One database per suite with the tables the query and transaction tests use.
class DbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("db-layer"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE ITEM (
                    ID INTEGER NOT NULL PRIMARY KEY,
                    NAME VARCHAR(40),
                    CODE CHAR(6),
                    PRICE NUMERIC(15,2),
                    RATE DOUBLE PRECISION,
                    QTY NUMERIC(15,3),
                    BIG BIGINT,
                    SMALL SMALLINT,
                    DIA DATE,
                    AT_TIME TIME,
                    STAMP TIMESTAMP,
                    ACTIVE BOOLEAN,
                    NOTES BLOB SUB_TYPE TEXT,
                    PICTURE BLOB SUB_TYPE BINARY);
                CREATE SEQUENCE GEN_ITEM;
            )"));
        });
    }
    // A static pointer would otherwise keep the database until the program exits.
    static void TearDownTestSuite() { db_.reset(); }

    void SetUp() override { db::SqlQuery(conn(), QStringLiteral("DELETE FROM ITEM")).execute(); }

    // Valid between suite setup and teardown; outside them db_ is null.
    static db::Connection& conn() { return db_->connection(); }
    static qn::test::TempDatabase& database() { return *db_; }

    static int countItems(db::Connection& c)
    {
        db::SqlQuery q(c, QStringLiteral("SELECT COUNT(*) FROM ITEM"));
        q.open();
        return q.field(0).asInt();
    }
    // Columns other than ID and NAME stay null. ID is the primary key, so repeating an id within a
    // test is refused.
    static void insertItem(db::Connection& c, int id, const QString& name = QStringLiteral("x"))
    {
        db::SqlQuery q(c, QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (:ID, :NAME)"));
        q.setInt(QStringLiteral("ID"), id);
        q.setString(QStringLiteral("NAME"), name);
        q.execute();
    }

private:
    static inline std::unique_ptr<qn::test::TempDatabase> db_;
};
