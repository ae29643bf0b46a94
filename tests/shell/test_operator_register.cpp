// The operator register: level change, password and repeat flow, save rules,
// close rule, delete, and the first start with no operator.

#include "shell_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/mask_edit.h"
#include "shell/operator_password.h"
#include "shell/operator_row.h"
#include "shell/session.h"
#include "shell/unt_acesso.h"
#include "shell/unt_operador_oficial.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Two different steps lead to this text: leaving the repeat field with something other than the
// password, and saving while a typed password has not been repeated yet.
const QString kMismatch = QStringLiteral("Senhas não confere. Redigite ou limpe para Cancelar o processo de Digitação");
const QString kNoLevelOne = QStringLiteral(
    "O Sistema está sem nenhum Operador com nível 1 e isso não é permitido. Favor, escolha algum operador "
    "para possuir o nível Máximo que é o NÍVEL 01");

// Picks a level as a user would. In Qt, setCurrentIndex does not send activated, which is kept for
// user actions, so the signal is sent by hand; without it the form's reaction to a level change
// would not run. A level missing from the list gives index -1.
void chooseLevel(TForm_operador& r, const QString& level)
{
    const int index = r.DBComboBox1->findText(level);
    r.DBComboBox1->setCurrentIndex(index);
    emit r.DBComboBox1->activated(index);
}

// The text is added to what the field holds instead of replacing it: with GERENTE current, typing
// "2" leaves GERENTE2. The tests build their new names on this.
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    typeKeys(field, text);
}

// The password typed twice, leaving each field the way the operator does.
void typeNewPassword(TForm_operador& r, const QString& password)
{
    // The order matters: the exit of DBEdit3 brings up the repeat field, and the exit of
    // MASK_REPSENHA compares the two. Both exit handlers are called directly, so the result does
    // not depend on where the focus goes next.
    typeInto(r.DBEdit3, password);
    r.DBEdit3Exit();
    typeKeys(r.MASK_REPSENHA, password);
    r.MASK_REPSENHAExit();
}

// Starts each test with three operators at levels 1, 2 and 4 and the register shown over
// dm->CDS_OPER. ADMIN alone holds level 1, so a single level change or delete is enough to reach
// the rules about the last level-1 operator.
class RegisterTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100, 1);
        gerente = addOperator(QStringLiteral("GERENTE"), QStringLiteral("ger"), 2, 10);
        caixa = addOperator(QStringLiteral("CAIXA"), QStringLiteral("cx"), 4, 2);
        // Opened after the three inserts, so that the dataset the form shows already holds their
        // rows.
        dm->CDS_OPER->open();
        reg = std::make_unique<TForm_operador>();
        reg->show();
        reg->activateWindow();
        // A Qt widget reports hasFocus() only while its window is active. The tests check the
        // focus often, so set-up stops here if the window does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(reg.get()));
    }
    void TearDown() override
    {
        // The form works on dm->CDS_OPER, so it is destroyed before the base fixture takes down
        // what it set up.
        reg.reset();
        ShellWindowTest::TearDown();
    }

    db::ClientDataSet& oper() { return *dm->CDS_OPER; }
    // A failed locate is recorded as fatal but leaves only this helper; the calling test runs on
    // with whatever row is current.
    void goTo(int codigo) { ASSERT_TRUE(oper().locate(QStringLiteral("CODIGO"), codigo)); }
    QString text(const char* field) { return oper().fieldByName(QString::fromLatin1(field))->asString(); }

    // Codes of the three rows as addOperator returned them. They serve to locate a row, to read
    // its stored password and to find its log.
    int admin = 0, gerente = 0, caixa = 0;
    std::unique_ptr<TForm_operador> reg;
};

TEST_F(RegisterTest, LevelCaptionFollowsTheRowAndIsEmptyWithoutALevel)
{
    // GERENTE has level 2 and a stored password. The password field stays empty and a placeholder
    // stands in for the password, so the operator can see that one exists.
    goTo(gerente);
    EXPECT_EQ(reg->LBL_NOMEOPERADOR->text(), QStringLiteral("Gerente Geral"));
    EXPECT_TRUE(reg->Memo1->toPlainText().startsWith(QStringLiteral("Terá acesso a todos os módulos")));
    EXPECT_TRUE(reg->DBEdit3->text().isEmpty()) << "a stored password is never shown";
    EXPECT_FALSE(reg->DBEdit3->placeholderText().isEmpty());

    // A new row has neither level nor password, so caption and placeholder both go away. The
    // buttons swap as well: save becomes possible and a second new row does not.
    reg->BTN_NOVOClick();
    EXPECT_TRUE(reg->LBL_NOMEOPERADOR->text().isEmpty());
    EXPECT_TRUE(reg->DBEdit3->placeholderText().isEmpty());
    EXPECT_TRUE(reg->DBEdit2->hasFocus());
    EXPECT_TRUE(reg->BTN_SALVAR->isEnabled());
    EXPECT_FALSE(reg->BTN_NOVO->isEnabled());
}

TEST_F(RegisterTest, LevelChangeSetsTheRightsAndTheDiscountLimit)
{
    // One level change: the discount limit before it, the level picked, whether every right must
    // end up ticked, and the limit and caption expected afterwards.
    struct Case {
        double limitBefore;
        const char* level;
        bool ticked;
        double limitAfter;
        const char* caption;
    };
    // Level 1 fills in a limit of 100 only where there was none: 0 becomes 100, while 30 stays 30.
    // Levels 2, 3 and 4 untick every right and bring the limit from 30 to 0.
    const Case cases[] = {
        {0, "1", true, 100, "Administrador Diretor/Presidente"},
        {30, "1", true, 30, "Administrador Diretor/Presidente"},
        {30, "2", false, 0, "Gerente Geral"},
        {30, "3", false, 0, "Gerente Técnico"},
        {30, "4", false, 0, "Operador/Digitador"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        goTo(admin); // every right ticked
        oper().edit();
        oper().fieldByName(QStringLiteral("LIMITE_DESC"))->setAsFloat(c.limitBefore);
        // The rights start as the opposite of what the level must give, otherwise boxes the change
        // never touched would pass. For levels 2 to 4 ADMIN's ticked boxes already are that
        // opposite, which is checked; for level 1 they are cleared first.
        if (!c.ticked) {
            for (ui::DBCheckBox* box : reg->rightBoxes)
                EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        } else {
            for (const shell::OperatorRight& right : shell::operatorRights())
                oper().fieldByName(QString::fromLatin1(right.column))->setAsInteger(0);
        }
        // The level is picked with the row already in edit, so the change works on the values set
        // just above and not on the stored ones.
        chooseLevel(*reg, QString::fromLatin1(c.level));
        for (ui::DBCheckBox* box : reg->rightBoxes)
            EXPECT_EQ(box->isChecked(), c.ticked) << box->objectName().toStdString();
        EXPECT_DOUBLE_EQ(oper().fieldByName(QStringLiteral("LIMITE_DESC"))->asFloat(), c.limitAfter);
        EXPECT_EQ(reg->LBL_NOMEOPERADOR->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(reg->Memo1->toPlainText(), TForm_operador::levelDescription(QString::fromLatin1(c.level).toInt()));
        EXPECT_TRUE(reg->BTN_SALVAR->isEnabled());
        // Cancelling drops the changed rights and limit, so the next case finds ADMIN with every
        // right ticked again.
        reg->BTN_CANCELARClick();
    }
}

// Goes through real key presses and focus changes, where typeNewPassword calls the exit handlers
// itself. This covers the link between leaving a field and its handler.
TEST_F(RegisterTest, PasswordIsSavedOnlyOnceRepeatedThroughTheFieldsFocus)
{
    goTo(gerente);
    typeInto(reg->DBEdit3, QStringLiteral("nóva"));
    EXPECT_TRUE(reg->BTN_SALVAR->isEnabled()) << "typing starts the edit";
    QTest::keyClick(reg->DBEdit3, Qt::Key_Return); // leaving the field asks for the repeat
    ASSERT_TRUE(reg->MASK_REPSENHA->isVisible());
    EXPECT_TRUE(reg->LBL_REPSENHA->isVisible());
    EXPECT_TRUE(reg->MASK_REPSENHA->hasFocus());

    // "nova" differs from "nóva" only by the accent and must count as a mismatch. The repeat field
    // is emptied and keeps the focus for another try.
    typeKeys(reg->MASK_REPSENHA, QStringLiteral("nova"));
    QTest::keyClick(reg->MASK_REPSENHA, Qt::Key_Return);
    EXPECT_EQ(responder->messageTexts(), QStringList(kMismatch));
    EXPECT_TRUE(reg->MASK_REPSENHA->isVisible());
    EXPECT_TRUE(reg->MASK_REPSENHA->text().isEmpty());
    EXPECT_TRUE(reg->MASK_REPSENHA->hasFocus());

    // Only the repeat is typed again. The first field still holds "nóva", so this second try
    // matches and the focus moves on to the level.
    typeKeys(reg->MASK_REPSENHA, QStringLiteral("nóva"));
    QTest::keyClick(reg->MASK_REPSENHA, Qt::Key_Return);
    EXPECT_FALSE(reg->MASK_REPSENHA->isVisible());
    EXPECT_TRUE(reg->DBComboBox1->hasFocus());

    // Drops the mismatch message, so the list compared below holds just what the save says.
    responder->clearMessages();
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->messageTexts(), QStringList(QStringLiteral("Cadastro Alterado com sucesso!")));
    // The column holds a hash and not the text, so the password is proved by checking it against
    // the hash, accent included.
    const QString stored = storedPassword(gerente);
    EXPECT_TRUE(shell::isPasswordHash(stored));
    EXPECT_TRUE(shell::checkPassword(stored, QStringLiteral("nóva")).matches);
    EXPECT_TRUE(reg->DBEdit3->text().isEmpty());
    // Zero means that no typed password is waiting to be saved. With the field emptied too, a
    // later save of this row does not take the password up again.
    EXPECT_EQ(reg->senha_alterada, 0);
    EXPECT_TRUE(reg->BTN_NOVO->isEnabled());
}

TEST_F(RegisterTest, EmptyRepeatCancelsTypingAndAnUntouchedFieldKeepsTheStoredHash)
{
    goTo(gerente);
    // Comparing the stored text itself is strict: hashes are salted, so even hashing the same
    // password again would change it.
    const QString before = storedPassword(gerente);
    typeInto(reg->DBEdit3, QStringLiteral("outra"));
    reg->DBEdit3Exit();
    // An empty repeat is the way out and not a mismatch. It also empties the first field and hides
    // the repeat, so nothing is left of "outra".
    reg->MASK_REPSENHAExit(); // left empty
    EXPECT_TRUE(reg->DBEdit3->text().isEmpty());
    EXPECT_FALSE(reg->MASK_REPSENHA->isVisible());
    EXPECT_EQ(reg->senha_alterada, 0);

    // Changing the name gives the save something to write, which shows that the password column is
    // left alone when the rest of the row is stored.
    typeInto(reg->DBEdit2, QStringLiteral("X")); // another change, same save
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cadastro Alterado com sucesso!"));
    EXPECT_EQ(storedPassword(gerente), before);
}

TEST_F(RegisterTest, SaveRefusesAnIncompleteNewOperatorThenInsertsIt)
{
    const int count = operatorCount();
    // The refusals come in a fixed order: level, password, repeat, discount limit. A refused save
    // keeps the new row and what was typed, so each step below adds just the one missing item.
    reg->BTN_NOVOClick();
    typeKeys(reg->DBEdit2, QStringLiteral("VENDEDOR"));
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe o NÍVEL!"));

    chooseLevel(*reg, QStringLiteral("3"));
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe uma SENHA!"));

    // The field is not left before saving, so no repeat was asked for. The save itself notices
    // this, shows the repeat field and refuses.
    typeInto(reg->DBEdit3, QStringLiteral("vend")); // typed, not yet repeated
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, kMismatch);
    EXPECT_TRUE(reg->MASK_REPSENHA->isVisible());
    typeKeys(reg->MASK_REPSENHA, QStringLiteral("vend"));
    reg->MASK_REPSENHAExit();

    // Level 3 left every right unticked and the limit at 0. Ticking this one right makes a limit
    // compulsory, and the refusal puts the focus on the limit field.
    reg->rightBox(QStringLiteral("PASS_LIMETE_DESC"))->click();
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe o limite de desconto!"));
    EXPECT_TRUE(reg->DBEdit4->hasFocus());
    // Four refusals have gone by and the table still has the same number of rows.
    EXPECT_EQ(operatorCount(), count);

    // The limit is typed with a decimal comma: "7,5" is stored as 7.5.
    typeKeys(reg->DBEdit4, QStringLiteral("7,5"));
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cadastro realizado com sucesso!"));
    EXPECT_EQ(operatorCount(), count + 1);
    EXPECT_EQ(text("USUARIO"), QStringLiteral("VENDEDOR")) << "the new row is current";
    // The code is read from the current row after the save, so it also shows that the dataset
    // knows the code given to the new operator. It must lie above that of CAIXA, the last one
    // added.
    const int codigo = oper().fieldByName(QStringLiteral("CODIGO"))->asInteger();
    EXPECT_GT(codigo, caixa);
    EXPECT_TRUE(shell::checkPassword(storedPassword(codigo), QStringLiteral("vend")).matches);
    EXPECT_DOUBLE_EQ(oper().fieldByName(QStringLiteral("LIMITE_DESC"))->asFloat(), 7.5);
    EXPECT_TRUE(reg->BTN_NOVO->isEnabled());
    EXPECT_FALSE(reg->BTN_SALVAR->isEnabled());
}

// A name that already exists is refused by the database; after that, cancel,
// a corrected save and a new refusal followed by delete all stay on sound rows.
TEST_F(RegisterTest, ARefusedSaveCanBeCancelledCorrectedOrDeleted)
{
    const int count = operatorCount();
    // Fills in a new operator that passes all of the form's own checks, so the repeated name is
    // the single reason left for a refusal. Messages are cleared just before the save, so those
    // found later belong to it.
    auto newOperator = [&](const QString& name) {
        reg->BTN_NOVOClick();
        typeKeys(reg->DBEdit2, name);
        chooseLevel(*reg, QStringLiteral("3"));
        typeNewPassword(*reg, QStringLiteral("vend"));
        responder->clearMessages();
        reg->BTN_SALVARClick();
    };

    newOperator(QStringLiteral("CAIXA"));
    ASSERT_EQ(responder->messages().size(), 1u);
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
    EXPECT_EQ(operatorCount(), count);
    // After a refusal the new row is still pending in the dataset. Cancel must drop it and leave a
    // stored row current, with the edit field showing that row.
    reg->BTN_CANCELARClick();
    EXPECT_EQ(oper().changeCount(), 0);
    EXPECT_EQ(oper().rowCount(), count);
    EXPECT_FALSE(text("USUARIO").isEmpty());
    EXPECT_EQ(reg->DBEdit2->text(), text("USUARIO"));

    newOperator(QStringLiteral("GERENTE"));
    EXPECT_EQ(operatorCount(), count);
    // The pending row is corrected in place: GERENTE becomes GERENTE2. Level and password are not
    // entered again, so both must have survived the refusal.
    typeInto(reg->DBEdit2, QStringLiteral("2"));
    responder->clearMessages();
    reg->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cadastro realizado com sucesso!"));
    EXPECT_EQ(operatorCount(), count + 1);
    EXPECT_EQ(text("USUARIO"), QStringLiteral("GERENTE2"));

    newOperator(QStringLiteral("ADMIN"));
    EXPECT_EQ(operatorCount(), count + 1);
    // Yes answers the delete question. The row never reached the table, so deleting it only
    // removes it from the dataset and the table keeps its count + 1 operators, 4 here.
    responder->answers({ui::Answer::Yes});
    reg->BTN_EXCLUIRClick();
    EXPECT_EQ(oper().changeCount(), 0);
    EXPECT_EQ(operatorCount(), count + 1);
    EXPECT_EQ(reg->DBEdit2->text(), text("USUARIO"));
}

TEST_F(RegisterTest, SavingARowRenamesTheOperatorAtWorkOnlyWhenItIsHisAndLogsTheChange)
{
    setActivityLog(true);
    // CAIXA is at work, so saving GERENTE's row must leave the session name alone. The change is
    // logged under CAIXA, who made it, and names the edited operator by code and new name.
    workAs(caixa, QStringLiteral("CAIXA"), 4);

    goTo(gerente);
    typeInto(reg->DBEdit2, QStringLiteral("2"));
    reg->BTN_SALVARClick();
    EXPECT_EQ(shell::session().nome_oper, QStringLiteral("CAIXA"));
    EXPECT_TRUE(activityLog(caixa).endsWith(
        QStringLiteral("  ALTERARAM INFORMAÇÕES NO CADASTRO DO OPERADOR: %1  GERENTE2\r\n").arg(gerente)))
        << activityLog(caixa).toStdString();

    // Now the row is his own: CAIXA becomes CAIXAA, and the session takes the new name as soon as
    // the row is saved.
    goTo(caixa);
    typeInto(reg->DBEdit2, QStringLiteral("A"));
    reg->BTN_SALVARClick();
    EXPECT_EQ(shell::session().nome_oper, QStringLiteral("CAIXAA"));
}

TEST_F(RegisterTest, CloseNeedsALevelOneOperatorAndRefreshesTheRightsAtWork)
{
    workAs(gerente, QStringLiteral("GERENTE"), 2);
    // Lowering the last level-1 operator is accepted by the save; the rule is enforced on closing.
    // The window stays open until some operator has level 1 again.
    goTo(admin);
    chooseLevel(*reg, QStringLiteral("2"));
    reg->BTN_SALVARClick();
    reg->close();
    EXPECT_EQ(responder->lastMessage().text, kNoLevelOne);
    EXPECT_TRUE(reg->isVisible());

    goTo(gerente);
    chooseLevel(*reg, QStringLiteral("1"));
    reg->BTN_SALVARClick();
    responder->clearMessages();
    // F2 closes the window like close() does, and passes now that GERENTE holds level 1.
    QTest::keyClick(reg.get(), Qt::Key_F2);
    EXPECT_TRUE(responder->messages().empty());
    EXPECT_FALSE(reg->isVisible());
    // The rights of his own row reach the main window; the level waits for the next login.
    EXPECT_EQ(shell::session().alt_sld_estoq, 1);
    EXPECT_EQ(shell::session().perm_movcaixaoutro, 1);
    EXPECT_EQ(shell::session().nivel_oper, 2);
}

TEST_F(RegisterTest, DeleteAsksFirstAndKeepsTheLastLevelOneOperator)
{
    // The last level-1 operator is refused outright with a warning. No answer is queued here,
    // since no question is expected.
    goTo(admin);
    reg->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Warning);
    EXPECT_EQ(operatorCount(), 3);

    goTo(caixa);
    // Answers are used up in order: the first delete gets No and keeps the row, the second gets
    // Yes and removes it. No is also the default button.
    responder->answers({ui::Answer::No, ui::Answer::Yes});
    reg->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(responder->lastMessage().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(operatorCount(), 3);
    reg->BTN_EXCLUIRClick();
    EXPECT_EQ(operatorCount(), 2);
    EXPECT_TRUE(storedPassword(caixa).isEmpty());
}

// Starts from the plain fixture and adds no operators, since the empty table is the very condition
// under test.
class FirstStartTest : public ShellTest {};

TEST_F(FirstStartTest, EmptyOperatorTableOpensTheRegisterBeforeTheLogin)
{
    ASSERT_EQ(operatorCount(), 0);
    QStringList listed;
    // Dialog actions are queued in the order the dialogs start. The login starts first and opens
    // the register from within, so this action is queued first although it runs last, once the
    // register has closed.
    responder->onModal([&](QDialog* d) { // the login, once the register closed
        auto* login = qobject_cast<TForm_acesso*>(d);
        for (int i = 0; i < login->ComboBox1->count(); ++i)
            listed << login->ComboBox1->itemText(i);
    });
    responder->onModal([](QDialog* d) {
        auto* r = qobject_cast<TForm_operador*>(d);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->BTN_EXCLUIR->isEnabled()) << "nothing to delete yet";
        r->close(); // no level-1 operator yet: refused
        EXPECT_TRUE(r->isVisible());
        // Typing into the empty register starts the first row, password first.
        typeNewPassword(*r, QStringLiteral("dono"));
        EXPECT_TRUE(r->BTN_SALVAR->isEnabled());
        typeKeys(r->DBEdit2, QStringLiteral("DONO"));
        chooseLevel(*r, QStringLiteral("1"));
        r->BTN_SALVARClick();
        // With DONO saved at level 1 the same close that was refused above goes through, and the
        // login can carry on.
        r->close();
        EXPECT_FALSE(r->isVisible());
    });
    TForm_acesso login;
    ui::showModal(&login);

    // The operator was created after the login had started, so finding DONO here shows that its
    // list is filled after the register closes.
    EXPECT_EQ(listed, QStringList(QStringLiteral("DONO")));
    db::SqlQuery dono(dm->CONEX, QStringLiteral("SELECT SENHA FROM OPERADOR"));
    dono.open();
    EXPECT_TRUE(shell::checkPassword(dono.field(QStringLiteral("SENHA")).asString(), QStringLiteral("dono")).matches);
    // The whole sequence is compared: the notice about the empty table, the refused close and the
    // successful save, with nothing in between.
    EXPECT_EQ(
        responder->messageTexts(),
        QStringList({QStringLiteral("Não existe ainda Usuários operadores do Sistema cadatrado, cadastre ao menos 1"),
                     kNoLevelOne, QStringLiteral("Cadastro realizado com sucesso!")}));
    EXPECT_EQ(responder->modalForms(),
              std::vector<QString>({QStringLiteral("TForm_acesso"), QStringLiteral("TForm_operador")}));
}

} // namespace
