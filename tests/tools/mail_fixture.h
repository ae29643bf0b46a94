/*
 * Prepares a window test in which mail can go to the loopback server, and gives it helpers that
 * run SQL on the data module's connection. SetUp points the shared mail transport at the loopback
 * server's CA file and TearDown clears it again, so the setting lasts for one test. A test first
 * stores an account row with addAccount, then drives its window and checks the outcome with
 * scalar.
 */
#pragma once
// Window tests of the e-mail windows: the window fixture, the loopback mail
// server and a few row helpers.

#include "support/window/window_fixture.h"

#include "platform/db/sql_query.h"
#include "platform/mail/loopback_server.h"
#include "platform/mail/mail_client.h"
#include "platform/mail/password_box.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

class MailWindowTest : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        qn::test::WindowTest::SetUp();
        mail::transport().caFile = qn::test::LoopbackMailServer::caFile();
    }
    void TearDown() override
    {
        // The transport settings are shared, so a path left here would carry over into the next
        // test of the same process.
        mail::transport().caFile.clear();
        qn::test::WindowTest::TearDown();
    }
    void exec(const QString& sql, std::initializer_list<QVariant> values = {})
    {
        db::SqlQuery query(dm->CONEX, sql);
        int i = 0;
        // Values bind by position: the first goes to :P0, the second to :P1, so the statement must
        // number its parameters from zero.
        for (const QVariant& value : values)
            query.setParam(QStringLiteral("P%1").arg(i++), value);
        query.execute();
    }
    QString scalar(const QString& sql)
    {
        db::SqlQuery query(dm->CONEX, sql);
        query.open();
        // No row and an empty value both come back as an empty string.
        return query.eof() ? QString() : query.field(0).asString();
    }
    // The shop's account row, password sealed as the program stores it.
    void addAccount(const QString& smtp, const QString& pop3 = {}, const QString& senha = QStringLiteral("segredo"),
                    int autentica = 1)
    {
        exec(QStringLiteral("INSERT INTO REG_EMAIL (SMTP_ID, POP3_ID, USUARIO_ID, SENHA_ID, NOME_EMAIL, AUTENTICA,"
                            " ENVIADOPOR) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6)"),
             {smtp, pop3, QStringLiteral("loja"), mail::sealPassword(senha), QStringLiteral("loja@exemplo.com.br"),
              autentica, QStringLiteral("Loja São João")});
    }
};
