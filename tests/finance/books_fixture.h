#pragma once
// Suppliers, cash entries and payables for the finance tests.

#include "finance_fixture.h"

#include <QDate>
#include <QString>

namespace qn::test {

class BooksTest : public FinanceTest {
protected:
    void SetUp() override;
    // A number of a statement of the test's own (the window fixture's).
    using WindowTest::scalar;

    // A cash entry written as the cash book writes it; returns its SEQ.
    qint64 addCash(const QDate& day, const QString& tipo, double total, int operador,
                   const QString& especie = QStringLiteral("Dinheiro"), int categoria = 17,
                   const QString& descricao = QStringLiteral("LANCAMENTO"));
    void addSupplier(int code, const QString& name);
    // An open payable instalment of the supplier; returns its LANC_PAG.
    qint64 addPayable(int supplier, const QString& parcela, double valor, const QDate& vencimento,
                      const QString& documento = QStringLiteral("NF1"));
};

} // namespace qn::test
