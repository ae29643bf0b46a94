/*
 * Prepares an operator, two customers and a way to make database statements fail on purpose. SetUp
 * creates the exception that failOn's trigger raises, so failOn works only after it.
 */
#include "finance_fixture.h"

#include "shell/session.h"

namespace qn::test {

void FinanceTest::SetUp()
{
    CustomerTest::SetUp();
    operador = addOperator(QStringLiteral("CAIXA"), QStringLiteral("x"), 1);
    workAs(operador, QStringLiteral("CAIXA"), 1);
    shell::session().alt_receber = 1;
    // One customer with a credit limit, one without.
    addCustomer(1, QStringLiteral("ANA"), {{"LIMITECRED_CLI", 1000.0}, {"SALDO_CRED", 500.0}});
    addCustomer(2, QStringLiteral("BETO"), {{"SALDO_CRED", 500.0}});
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_FINANCAS 'recusado'"));
}

double FinanceTest::saldo(int cliente)
{
    return number(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = ") + QString::number(cliente));
}

void FinanceTest::failOn(const QString& table, const QString& timing, const QString& condition)
{
    const QString raise = QStringLiteral("EXCEPTION E_TESTE_FINANCAS;");
    // With the condition NEW.COD = 1 the body becomes IF (NEW.COD = 1) THEN EXCEPTION
    // E_TESTE_FINANCAS; and without one it raises every time. The trigger's fixed name means
    // stopFailing must run before failOn is used again.
    exec(
        QStringLiteral("CREATE TRIGGER T_TESTE_FALHA FOR %1 %2 AS BEGIN %3 END")
            .arg(table, timing, condition.isEmpty() ? raise : QStringLiteral("IF (%1) THEN %2").arg(condition, raise)));
}

void FinanceTest::stopFailing()
{
    exec(QStringLiteral("DROP TRIGGER T_TESTE_FALHA"));
}

} // namespace qn::test
