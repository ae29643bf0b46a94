#pragma once
// A project database with two customers, one with a credit limit (1) and one
// without (2), both with 500,00 of available credit; rows of the test's own
// and a failure forced on a table by a trigger.

#include "platform/db/connection.h"
#include "support/project_database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace qn::test {

class ReceivableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& connection() { return database->connection(); }
    void exec(const QString& sql);
    using Values = std::initializer_list<std::pair<const char*, QVariant>>;
    void insertRow(const char* table, Values values);
    // An open instalment of a customer, number "1".
    void addInstalment(int lanc, int customer, double value, const QDate& due);
    // First column of the first row: text, empty when none or null; a number, -1 then.
    QString text(const QString& sql);
    double number(const QString& sql);
    int rowCount(const char* table);
    double saldo(int cliente);
    // Makes every statement of that kind on the table fail: timing "BEFORE
    // INSERT", "BEFORE UPDATE" or "BEFORE DELETE".
    void failOn(const QString& table, const QString& timing);
    void stopFailing();

    std::unique_ptr<TempDatabase> database;
    const QDate hoje = QDate::currentDate();
    const int operador = 3;
};

} // namespace qn::test
