/*
 * Reads a stored password straight from the table, and keeps the main window's life inside that of
 * the base fixture.
 */
#include "shell_fixture.h"

#include "platform/db/sql_query.h"

QString ShellWindowTest::storedPassword(int codigo)
{
    db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT SENHA FROM OPERADOR WHERE CODIGO = :C"));
    q.setInt(QStringLiteral("C"), codigo);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("SENHA")).asString();
}

void ShellTest::SetUp()
{
    ShellWindowTest::SetUp();
    // A fatal assertion leaves just the base SetUp, so this one has to stop itself.
    if (HasFatalFailure())
        return;
    form1 = std::make_unique<TForm1>();
}

void ShellTest::TearDown()
{
    form1.reset();
    ShellWindowTest::TearDown();
}
