#pragma once
// Operators, suppliers, cash entries and payables for the finance tests, and
// a failure forced on a table by a trigger of the test's own.

#include "support/window/window_fixture.h"

#include <QDate>
#include <QString>

namespace qn::test {

class BooksTest : public WindowTest {
protected:
    void SetUp() override;

    // A cash entry written as the cash book writes it; returns its SEQ.
    qint64 addCash(const QDate& day, const QString& tipo, double total, int operador,
                   const QString& especie = QStringLiteral("Dinheiro"), int categoria = 17,
                   const QString& descricao = QStringLiteral("LANCAMENTO"));
    void addSupplier(int code, const QString& name);
    // An open payable instalment of the supplier; returns its LANC_PAG.
    qint64 addPayable(int supplier, const QString& parcela, double valor, const QDate& vencimento,
                      const QString& documento = QStringLiteral("NF1"));

    // Makes every statement of that kind on the table fail: timing "BEFORE
    // INSERT", "BEFORE UPDATE" or "BEFORE DELETE"; condition, when given,
    // limits it to the rows it holds for (in the trigger's NEW / OLD terms).
    void failOn(const QString& table, const QString& timing, const QString& condition = QString());
    void stopFailing();

    const QDate hoje = QDate::currentDate();
    int operador = 0; // "CAIXA", level 1, every right
};

} // namespace qn::test
