#pragma once
// Slip accounts, customers and open instalments on a fresh project database,
// for the slip window and the functions behind it.

#include "finance/slip/slip_types.h"
#include "finance/slip_account.h"
#include "support/window/window_fixture.h"

#include <QDate>
#include <QString>

namespace sliptest {

class SlipTest : public qn::test::WindowTest {
protected:
    void SetUp() override;

    // A CONTA_BOLETO row of the account's bank and data, our numbers from
    // `next` to `last`; returns its AUTOCOD.
    int addAccount(const slip::Beneficiary& account, const QString& layout, int next = 1, int last = 9999);
    void addCustomer(int code, const QString& name);
    // An open instalment of the customer; returns its LANC_REC.
    int addInstalment(int customer, double value, const QDate& due, const QString& parcela = QStringLiteral("1"),
                      int pedido = 123);

    finance::slips::SlipAccount account(int autocod);
    slip::Beneficiary beneficiary(int autocod);
    // A column of the instalment as shown (dates dd/mm/yyyy), and as a number.
    QString column(int lanc, const char* name);
    double amount(int lanc, const char* name);

    const QDate hoje = QDate(2025, 3, 5);
};

} // namespace sliptest
