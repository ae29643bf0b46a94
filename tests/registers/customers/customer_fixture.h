#pragma once
// Rows for the customer and supplier window tests, written straight into the
// test's database.

#include "platform/report/report.h"
#include "support/window/window_fixture.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace report {
class Report;
}

#include <initializer_list>
#include <utility>

namespace qn::test {

class CustomerTest : public WindowTest {
protected:
    using Values = std::initializer_list<std::pair<const char*, QVariant>>;
    // INSERT INTO table (columns) VALUES (params).
    void insertRow(const char* table, Values values);
    // A customer with code, name and extra columns.
    void addCustomer(int code, const QString& name, Values extra = {});
    // An instalment of a customer.
    void addInstalment(int lanc, int customer, double value, const QDate& due, const QVariant& paidOn = {},
                       double received = 0);
    // A single value of a statement.
    QVariant scalar(const QString& sql);
    // Every report handed to the print path in this test, by name.
    QStringList printed;
    std::unique_ptr<report::Report> lastReport;
    void capturePrints();
    void SetUp() override;
    void TearDown() override;
};

} // namespace qn::test
