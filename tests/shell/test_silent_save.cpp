// A register's save on a server that stops answering (frozen: SIGSTOP): the
// operator is asked, giving up writes nothing and keeps what was typed, and
// the save goes through once the server is back.

#include "shell_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "shell/config_openers.h"
#include "shell/server_wait_box.h"
#include "shell/unt_form_cloja.h"
#include "support/private_server.h"
#include "support/window/silent_server.h"

#include <QLabel>
#include <QPushButton>

namespace {

using qn::test::PrivateServer;

class ServerSilentSave : public ShellTest {
protected:
    void SetUp() override
    {
        if (!PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        ShellTest::SetUp();
        for (QLabel** label : {&form1->LBL_EMPRESA, &form1->LBL_EMPRESA2, &form1->LBL_NOMERAZAO, &form1->LBL_CNPJ})
            *label = new QLabel(form1.get());
        terminal = std::make_unique<qn::test::SilentServerTerminal>(dm->CONEX);
    }
    void TearDown() override
    {
        terminal.reset();
        if (PrivateServer::wanted())
            ShellTest::TearDown();
    }
    QString stored()
    {
        db::SqlQuery q(database->connection(), QStringLiteral("SELECT END_EMP FROM EMPRESA"));
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    }

    std::unique_ptr<qn::test::SilentServerTerminal> terminal;
};

TEST_F(ServerSilentSave, TheCompanySaveGivenUpWritesNothingAndSavesOnceTheServerIsBack)
{
    const QString before = stored();
    responder->onMessage([](const ui::test::Message& m) {
        return m.text.startsWith(QString::fromUtf8(shell::kServidorNaoResponde)) ? ui::Answer::No : ui::Answer::Ok;
    });
    responder->onModal([&](QDialog* d) {
        auto* form = qobject_cast<TForm_loja*>(d);
        ASSERT_NE(form, nullptr);
        form->btn_novo->click();
        dm->CDS_LOJA->fieldByName(QStringLiteral("END_EMP"))->setAsString(QStringLiteral("RUA DO SERVIDOR"));
        PrivateServer::instance().freeze();
        form->BTN_SALVAR->click();
        PrivateServer::instance().thaw();

        ASSERT_EQ(responder->messages().size(), 2u);
        EXPECT_EQ(responder->messages()[0].buttons, ui::Buttons::WaitGiveUp);
        EXPECT_TRUE(responder->messages()[1].text.startsWith(
            QStringLiteral("O servidor do banco de dados não respondeu e a operação foi cancelada.")))
            << responder->messages()[1].text.toStdString();
        EXPECT_EQ(stored(), before);
        // What was typed is still there, and the save goes through now.
        EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
        EXPECT_EQ(dm->CDS_LOJA->fieldByName(QStringLiteral("END_EMP"))->asString(), QStringLiteral("RUA DO SERVIDOR"));
        form->BTN_SALVAR->click();
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Gravados com Sucesso!"));
        form->close();
    });
    shell::abrirDadosEmpresa();
    EXPECT_EQ(stored(), QStringLiteral("RUA DO SERVIDOR"));
}

} // namespace
