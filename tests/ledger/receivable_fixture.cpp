/*
 * Prepares a database before a test and gives the tests short ways to fill it, read single values
 * back and make a table refuse statements. Rows go in through insertRow, which addInstalment
 * builds on; rowCount and saldo are queries run through number. SetUp has to run first, since the
 * helpers use its connection and failOn its exception.
 */
#include "receivable_fixture.h"

#include "platform/db/sql_query.h"

#include <QStringList>

namespace qn::test {

void ReceivableTest::SetUp()
{
    database = projectDatabase();
    insertRow("CLIENTES",
              {{"COD_CLI", 1}, {"NOME_CLI", QStringLiteral("ANA")}, {"LIMITECRED_CLI", 1000.0}, {"SALDO_CRED", 500.0}});
    insertRow("CLIENTES", {{"COD_CLI", 2}, {"NOME_CLI", QStringLiteral("BETO")}, {"SALDO_CRED", 500.0}});
    // The trigger made by failOn names this exception, so it must exist before that trigger is
    // created.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_FINANCAS 'recusado'"));
}

void ReceivableTest::TearDown()
{
    database.reset();
}

void ReceivableTest::exec(const QString& sql)
{
    db::SqlQuery q(connection(), sql);
    q.execute();
}

void ReceivableTest::insertRow(const char* table, Values values)
{
    QStringList columns, params;
    for (const auto& [column, value] : values) {
        columns << QString::fromLatin1(column);
        // The column name doubles as the parameter name: COD_CLI gives "(COD_CLI) VALUES
        // (:COD_CLI)", and the second loop binds by that same name.
        params << u':' + QString::fromLatin1(column);
    }
    db::SqlQuery insert(connection(),
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QString::fromLatin1(table), columns.join(u','), params.join(u',')));
    for (const auto& [column, value] : values)
        insert.setParam(QString::fromLatin1(column), value);
    insert.execute();
}

void ReceivableTest::addInstalment(int lanc, int customer, double value, const QDate& due)
{
    insertRow("RECEBER",
              {{"LANC_REC", lanc},
               {"CODCLI_REC", customer},
               {"VLR_REC", value},
               {"VENC_REC", due},
               {"N_PARC", QStringLiteral("1")},
               {"DESCR_REC", QStringLiteral("PARCELA")}});
}

QString ReceivableTest::text(const QString& sql)
{
    db::SqlQuery q(connection(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

double ReceivableTest::number(const QString& sql)
{
    db::SqlQuery q(connection(), sql);
    q.open();
    // eof() is asked first, so the field is read on an existing row; saldo() of an unknown
    // customer therefore gives -1.
    return q.eof() || q.field(0).isNull() ? -1 : q.field(0).asDouble();
}

int ReceivableTest::rowCount(const char* table)
{
    return int(number(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)));
}

double ReceivableTest::saldo(int cliente)
{
    return number(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = ") + QString::number(cliente));
}

void ReceivableTest::failOn(const QString& table, const QString& timing)
{
    // The trigger's name is fixed, so stopFailing() has to drop it before failOn() can be called
    // again.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_FALHA FOR %1 %2 AS BEGIN EXCEPTION E_TESTE_FINANCAS; END")
             .arg(table, timing));
}

void ReceivableTest::stopFailing()
{
    exec(QStringLiteral("DROP TRIGGER T_TESTE_FALHA"));
}

} // namespace qn::test
