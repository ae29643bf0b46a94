// The register base through a small register of its own (BANCOS) and the
// operator register: buttons by state, refused and failed saves that stay
// editable, the delete question, the log line after success only, the close
// guard and F1.

#include "shell_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"
#include "shell/register_window.h"
#include "shell/session.h"
#include "shell/unt_operador_oficial.h"

#include <QPushButton>
#include <QTest>

namespace {

class BankRegister : public shell::RegisterWindow {
public:
    explicit BankRegister(db::Connection& connection)
    {
        data.setConnection(&connection);
        data.setCommandText(QStringLiteral("select * from BANCOS"));
        for (QPushButton** b : {&novo, &salvarBtn, &cancelarBtn, &excluirBtn, &ajudaBtn, &sair})
            *b = new QPushButton(this);
        data.open();
        setRegister(data, {novo, salvarBtn, cancelarBtn, excluirBtn, ajudaBtn, sair, nullptr});
    }

    db::ClientDataSet data;
    QPushButton *novo, *salvarBtn, *cancelarBtn, *excluirBtn, *ajudaBtn, *sair;
    int saved = 0;
    int deleted = 0;

protected:
    void fillNewRow() override { field("NOME_BANCO").setAsString(QStringLiteral("NOVO")); }
    bool refuseSave() override
    {
        if (!field("AUTCOD_BANCO").isNull())
            return false;
        ui::showMessage(QStringLiteral("Informe o código!"));
        return true;
    }
    void afterSave(bool) override { ++saved; }
    void afterDelete() override { ++deleted; }
    QString duplicateText() const override { return QStringLiteral("Já existe um banco com esse código."); }
    QString logText(Change change) const override
    {
        const char* verb = change == Change::New ? "NOVO" : change == Change::Edit ? "ALTERADO" : "EXCLUIDO";
        return QStringLiteral("BANCO %1 %2").arg(QString::fromLatin1(verb), field("AUTCOD_BANCO").asString());
    }
};

class RegisterBaseTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        operador = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
        setActivityLog(true);
        workAs(operador, QStringLiteral("ADMIN"), 1);
        db::SqlQuery(dm->CONEX, QStringLiteral("INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (1, 'PRIMEIRO')"))
            .execute();
        reg = openWindow<BankRegister>(dm->CONEX);
    }
    void TearDown() override
    {
        reg.reset();
        ShellWindowTest::TearDown();
    }

    bool browsing() const
    {
        return reg->novo->isEnabled() && reg->excluirBtn->isEnabled() && !reg->salvarBtn->isEnabled()
            && !reg->cancelarBtn->isEnabled();
    }
    bool editing() const
    {
        return !reg->novo->isEnabled() && !reg->excluirBtn->isEnabled() && reg->salvarBtn->isEnabled()
            && reg->cancelarBtn->isEnabled();
    }

    int operador = 0;
    std::unique_ptr<BankRegister> reg;
};

TEST_F(RegisterBaseTest, ButtonsFollowTheDatasetState)
{
    EXPECT_TRUE(browsing());
    reg->novo->click();
    EXPECT_TRUE(editing());
    EXPECT_EQ(reg->field("NOME_BANCO").asString(), QStringLiteral("NOVO"));
    reg->cancelarBtn->click();
    EXPECT_TRUE(browsing());
    EXPECT_EQ(rowCount("BANCOS"), 1);

    // Typing into a field of a browsed row edits it too.
    reg->data.first();
    reg->data.edit();
    EXPECT_TRUE(editing());
    reg->field("NOME_BANCO").setAsString(QStringLiteral("OUTRO"));
    reg->salvarBtn->click();
    EXPECT_TRUE(browsing());
    EXPECT_EQ(reg->saved, 1);
}

TEST_F(RegisterBaseTest, RefusedAndFailedSavesStayEditableAndLogNothing)
{
    reg->novo->click();
    EXPECT_FALSE(reg->salvar());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o código!"));
    EXPECT_TRUE(reg->isEditing());
    EXPECT_TRUE(editing());

    // A key already taken: the database refuses, the row waits for a fix.
    reg->field("AUTCOD_BANCO").setAsInteger(1);
    responder->clearMessages();
    EXPECT_FALSE(reg->salvar());
    const ui::test::Message failure = responder->lastMessage();
    EXPECT_EQ(failure.text, QStringLiteral("Já existe um banco com esse código."));
    EXPECT_FALSE(failure.details.isEmpty()); // the engine's words, behind "Detalhes"
    EXPECT_EQ(failure.title, shell::identity::caption);
    EXPECT_EQ(failure.icon, ui::Icon::Error);
    EXPECT_TRUE(editing());
    EXPECT_TRUE(reg->hasUnsavedChanges());
    EXPECT_EQ(reg->saved, 0);
    EXPECT_FALSE(activityLog(operador).contains(QStringLiteral("BANCO")));

    reg->data.edit();
    reg->field("AUTCOD_BANCO").setAsInteger(2);
    EXPECT_TRUE(reg->salvar());
    EXPECT_TRUE(browsing());
    EXPECT_EQ(rowCount("BANCOS"), 2);
    EXPECT_EQ(reg->saved, 1);
    EXPECT_EQ(activityLog(operador).count(QStringLiteral("BANCO NOVO 2")), 1);
}

TEST_F(RegisterBaseTest, DeleteAsksWithNoPreselectedAndLogsOnlyWhatWasDeleted)
{
    responder->answers({ui::Answer::No});
    EXPECT_FALSE(reg->excluir());
    ASSERT_EQ(responder->messages().size(), 1u);
    const ui::test::Message question = responder->messages().front();
    EXPECT_EQ(question.text, QStringLiteral("Deseja realmente excluir este registro?"));
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
    EXPECT_EQ(rowCount("BANCOS"), 1);
    EXPECT_FALSE(activityLog(operador).contains(QStringLiteral("EXCLUIDO")));

    responder->answers({ui::Answer::Yes});
    EXPECT_TRUE(reg->excluir());
    EXPECT_EQ(rowCount("BANCOS"), 0);
    EXPECT_EQ(reg->deleted, 1);
    EXPECT_TRUE(activityLog(operador).contains(QStringLiteral("BANCO EXCLUIDO 1")));
}

TEST_F(RegisterBaseTest, CloseGuardAndHelpKey)
{
    int help = 0;
    shell::helpOpener() = [&help] { ++help; };
    QTest::keyClick(reg.get(), Qt::Key_F1);
    shell::helpOpener() = nullptr;
    EXPECT_EQ(help, 1);

    reg->setCloseRule(shell::RegisterWindow::CloseRule::Ask);
    reg->novo->click();
    responder->answers({ui::Answer::No});
    EXPECT_FALSE(reg->close());
    EXPECT_TRUE(reg->isEditing());
    responder->answers({ui::Answer::Yes});
    EXPECT_TRUE(reg->close());
    EXPECT_FALSE(reg->isEditing()) << "the typing goes with the window";
    EXPECT_EQ(reg->data.changeCount(), 0);
    EXPECT_EQ(rowCount("BANCOS"), 1);
}

TEST_F(RegisterBaseTest, DuplicateOperatorNameIsToldInPortuguese)
{
    addOperator(QStringLiteral("CAIXA"), QStringLiteral("cx"), 4);
    dm->CDS_OPER->open();
    auto form = openWindow<TForm_operador>();
    ASSERT_TRUE(dm->CDS_OPER->locate(QStringLiteral("USUARIO"), QStringLiteral("CAIXA")));
    dm->CDS_OPER->edit();
    dm->CDS_OPER->fieldByName(QStringLiteral("USUARIO"))->setAsString(QStringLiteral("ADMIN"));
    responder->clearMessages();
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Já existe um operador com esse nome."));
    EXPECT_FALSE(responder->lastMessage().details.isEmpty());
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    form->BTN_CANCELARClick();
    EXPECT_EQ(dm->CDS_OPER->fieldByName(QStringLiteral("USUARIO"))->asString(), QStringLiteral("CAIXA"));
}

} // namespace
