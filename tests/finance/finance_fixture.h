#pragma once
// Customers and instalments for the finance tests, and a failure forced on a
// table by a trigger of the test's own.

#include "customer_fixture.h"

#include <QDate>
#include <QString>

namespace qn::test {

class FinanceTest : public CustomerTest {
protected:
    void SetUp() override;

    // A number of a statement of the test's own; -1 when null or no row.
    double number(const QString& sql) { return WindowTest::scalar(sql); }
    double saldo(int cliente);
    // Makes every statement of that kind on the table fail (one at a time):
    // timing "BEFORE INSERT", "BEFORE UPDATE" or "BEFORE DELETE"; condition,
    // when given, limits it to the rows it holds for (in the trigger's NEW /
    // OLD terms).
    void failOn(const QString& table, const QString& timing, const QString& condition = QString());
    void stopFailing();

    const QDate hoje = QDate::currentDate();
    int operador = 0;
};

} // namespace qn::test
