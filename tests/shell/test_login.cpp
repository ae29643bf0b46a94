// The login window in its three modes, TForm1.AplicaLogin and abrir_formAcesso.

#include "shell_fixture.h"

#include "platform/base/format.h"
#include "platform/db/sql_query.h"
#include "platform/ui/mask_edit.h"
#include "shell/operator_password.h"
#include "shell/unt_acesso.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the login window as a user would, by picking a name, typing a password and pressing
// Acessar, and checks what each mode does with the result. The mode is the text in dm->acao: empty
// for the program start, "Abertura" for an operator switch, "Abrir_Autorizacao" for lending rights
// and "Abrir_Fechar_pdv" for the point of sale. A handler given to the responder acts inside the
// modal window, so it has to be set before the window opens. Tests of the window alone read
// acesso_liberado; those through abrir_formAcesso read the operator and aut_ fields of form1.
const QString kInvalid = QStringLiteral("Senha Inválida!");

// Gives null for a dialog of another class, so a handler that meets the wrong window fails at its
// first use.
TForm_acesso* asLogin(QDialog* d)
{
    return qobject_cast<TForm_acesso*>(d);
}

// One full login attempt. The click runs the check at once, so its outcome can be read as soon as
// this returns. The name must be in the list, as findText gives -1 for an unknown one and that
// clears the selection.
void typeLogin(TForm_acesso* f, const QString& user, const QString& password)
{
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(user));
    f->MaskEdit2->clear();
    typeKeys(f->MaskEdit2, password);
    QTest::mouseClick(f->btn_acesssar, Qt::LeftButton);
}

class LoginTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The last three values are level, discount limit and the setting given to the rights.
        // They differ between operators, so a test can tell whose values were applied: limit 15
        // can only be GERENTE's, limit 2 only CAIXA's. The accented password also checks that
        // typed non-ASCII letters survive.
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("çé1ão"), 1, 100, 1);
        gerente = addOperator(QStringLiteral("GERENTE"), QStringLiteral("ger"), 2, 15, 1);
        tecnico = addOperator(QStringLiteral("TECNICO"), QStringLiteral("tec"), 3, 5, 0);
        caixa = addOperator(QStringLiteral("CAIXA"), QStringLiteral("cx"), 4, 2, 0);
        terminated = 0;
        // Counts requests to end the program instead of ending the test run.
        TForm_acesso::terminateApplication() = [this] { ++terminated; };
    }
    void TearDown() override
    {
        // The counter belongs to this fixture, so a function that does nothing takes its place
        // before the fixture is gone.
        TForm_acesso::terminateApplication() = [] {};
        ShellTest::TearDown();
    }

    int admin = 0, gerente = 0, tecnico = 0, caixa = 0;
    int terminated = 0;
};

TEST_F(LoginTest, ProgramLoginAppliesTheOperatorAndLogsTheEntry)
{
    setActivityLog(true);
    TForm_acesso login;
    // Focus is checked along two routes from the list to the password, closing the popup and
    // pressing Enter, before the login itself is done by keyboard alone.
    responder->onModal([](QDialog* d) {
        auto* f = asLogin(d);
        EXPECT_EQ(f->LBL_NOME_TELA_LOGIN->text(), QStringLiteral("ACESSO AO SISTEMA"));
        EXPECT_EQ(f->LBL_DATA->text(), base::longDate(QDate::currentDate()));
        EXPECT_EQ(f->ComboBox1->count(), 4);
        f->ComboBox1->showPopup();
        f->ComboBox1->hidePopup(); // closing the list goes to the password
        EXPECT_EQ(f->focusWidget(), f->MaskEdit2);
        f->ComboBox1->setFocus();
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(QStringLiteral("ADMIN")));
        QTest::keyClick(f->ComboBox1, Qt::Key_Return); // Enter in the list goes to the password
        EXPECT_EQ(f->focusWidget(), f->MaskEdit2);
        typeKeys(f->MaskEdit2, QStringLiteral("çé1ão"));
        QTest::keyClick(f->MaskEdit2, Qt::Key_Return); // Enter in the password runs "Acessar"
    });
    ui::showModal(&login);

    // Nothing below makes sense without a granted login, so the test stops here if it failed.
    ASSERT_EQ(login.acesso_liberado, 1);
    EXPECT_TRUE(responder->messages().empty());
    // The window only reports who logged in; this call copies the operator's level, rights and
    // limit into the main window and writes the log entry.
    form1->AplicaLogin(login);
    EXPECT_EQ(form1->cod_oper, admin);
    EXPECT_EQ(form1->nome_oper, QStringLiteral("ADMIN"));
    EXPECT_EQ(form1->nivel_oper, 1);
    EXPECT_EQ(form1->alt_sld_estoq, 1);
    EXPECT_EQ(form1->perm_movcaixaoutro, 1);
    EXPECT_DOUBLE_EQ(form1->limite_desc, 100);
    EXPECT_EQ(form1->statusPanelText(3), QStringLiteral("Usuário: ADMIN"));
    EXPECT_EQ(form1->aut_exclusao, 0) << "a program login lends nothing";

    const QString log = activityLog(admin);
    // The text between start and end holds the time, which changes with every run, so just the two
    // ends are compared.
    EXPECT_TRUE(log.startsWith(QStringLiteral("ÀS "))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("  ENTROU NO PROGRAMA\r\n"))) << log.toStdString();
}

TEST_F(LoginTest, ThreeWrongPasswordsCloseTheWindowAndEndOnlyAnOperatorSwitch)
{
    struct Case {
        QString acao;
        int terminates;
    };
    // The three failures are the same in every mode; what differs is whether the program is told
    // to end.
    const Case cases[] = {{QString(), 0}, // the start-up ends by itself: no main window
                          {QStringLiteral("Abertura"), 1},
                          {QStringLiteral("Abrir_Autorizacao"), 0},
                          {QStringLiteral("Abrir_Fechar_pdv"), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acao.toStdString());
        dm->acao = c.acao;
        terminated = 0;
        responder->clearMessages();
        TForm_acesso login;
        bool stillOpenAfterTwo = false;
        responder->onModal([&](QDialog* d) {
            auto* f = asLogin(d);
            // The three attempts miss in different ways: another word, the right letters in upper
            // case, and the right password with a space added. A comparison that ignored case or
            // trimmed blanks would let one of the last two in.
            typeLogin(f, QStringLiteral("ADMIN"), QStringLiteral("errada"));
            EXPECT_TRUE(f->MaskEdit2->text().isEmpty());
            typeLogin(f, QStringLiteral("ADMIN"), QStringLiteral("ÇÉ1ÃO")); // case counts
            // Has to be read inside the handler, because the window is closed by the time
            // showModal returns.
            stillOpenAfterTwo = f->isVisible();
            typeLogin(f, QStringLiteral("ADMIN"), QStringLiteral("çé1ão ")); // and length
        });
        const int result = ui::showModal(&login);
        EXPECT_TRUE(stillOpenAfterTwo);
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(login.acesso_liberado, 0);
        // Tag holds the number of failed attempts, one for each message shown.
        EXPECT_EQ(login.Tag, 3);
        EXPECT_EQ(responder->messageTexts(), QStringList({kInvalid, kInvalid, kInvalid}));
        EXPECT_EQ(terminated, c.terminates);
    }
}

TEST_F(LoginTest, FailedAuthorizationChangesNothing)
{
    // The cashier is at work first, so the test can tell that a failed authorization leaves that
    // operator in place.
    workAs(caixa, QStringLiteral("CAIXA"), 4);
    dm->acao = QStringLiteral("Abrir_Autorizacao");
    responder->onModal([](QDialog* d) {
        auto* f = asLogin(d);
        EXPECT_EQ(f->LBL_NOME_TELA_LOGIN->text(), QStringLiteral("Autorização Temporária"));
        // Three failures use up the attempts, so the window closes by itself with nothing granted.
        for (int i = 0; i < 3; ++i)
            typeLogin(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    });
    form1->abrir_formAcesso();
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(form1->aut_exclusao, 0);
    EXPECT_EQ(form1->aut_acesso, 0);
    EXPECT_DOUBLE_EQ(form1->aut_limite_desc, 0);
    EXPECT_EQ(form1->cod_oper, caixa);
}

TEST_F(LoginTest, LevelTwoLendsItsRightsAndLevelThreeIsRefused)
{
    setActivityLog(true);
    workAs(caixa, QStringLiteral("CAIXA"), 4);
    dm->acao = QStringLiteral("Abrir_Autorizacao");

    // The password is right, so the login itself succeeds; the refusal comes afterwards from the
    // level.
    responder->onModal([](QDialog* d) { typeLogin(asLogin(d), QStringLiteral("TECNICO"), QStringLiteral("tec")); });
    form1->abrir_formAcesso();
    EXPECT_EQ(responder->messageTexts(),
              QStringList(QStringLiteral("Não permitido! Somente usuários de Nível 1 ou 2 tem permissão para "
                                         "concede ações temporária para outro usuário quem não tenha Autorização!")));
    EXPECT_EQ(form1->aut_exclusao, 0);
    EXPECT_DOUBLE_EQ(form1->aut_limite_desc, 0);

    // A row without a level is no level 1 or 2 either.
    const int semNivel = addOperator(QStringLiteral("SEMNIVEL"), QStringLiteral("sn"), 1, 50, 1);
    exec(QStringLiteral("UPDATE OPERADOR SET NIVEL = NULL WHERE CODIGO = %1").arg(semNivel));
    responder->onModal([](QDialog* d) { typeLogin(asLogin(d), QStringLiteral("SEMNIVEL"), QStringLiteral("sn")); });
    form1->abrir_formAcesso();
    // Messages pile up over the whole test: one from TECNICO and one from this operator.
    EXPECT_EQ(responder->messageTexts().size(), 2);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não permitido!")));
    EXPECT_EQ(form1->aut_exclusao, 0);
    EXPECT_DOUBLE_EQ(form1->aut_limite_desc, 0);

    responder->onModal([](QDialog* d) { typeLogin(asLogin(d), QStringLiteral("GERENTE"), QStringLiteral("ger")); });
    form1->abrir_formAcesso();
    // The lent limit goes into its own field beside the operator's own limit, and GERENTE's 15
    // replaces the 0 checked above.
    EXPECT_DOUBLE_EQ(form1->aut_limite_desc, 15);
    EXPECT_EQ(form1->aut_exclusao, 1);
    EXPECT_EQ(form1->aut_acesso, 1);
    EXPECT_EQ(form1->aut_vale, 1);
    // The operator at work stays, and so does the activity log's row.
    EXPECT_EQ(form1->cod_oper, caixa);
    EXPECT_EQ(form1->nome_oper, QStringLiteral("CAIXA"));
    EXPECT_EQ(form1->nivel_oper, 4);
    // The entry goes to the row of the operator at work and names the lender in brackets, so the
    // lender's own log stays empty.
    EXPECT_TRUE(activityLog(gerente).isEmpty());
    EXPECT_TRUE(activityLog(caixa).endsWith(QStringLiteral("  Autorização Temporária feita por [GERENTE]\r\n")))
        << activityLog(caixa).toStdString();
}

TEST_F(LoginTest, PointOfSaleLoginSwitchesTheOperatorWithoutLendingAnything)
{
    workAs(admin, QStringLiteral("ADMIN"), 1);
    // Unlike an authorization, this mode replaces the current operator, so level, limit and rights
    // all drop to the cashier's.
    dm->acao = QStringLiteral("Abrir_Fechar_pdv");
    responder->onModal([](QDialog* d) { typeLogin(asLogin(d), QStringLiteral("CAIXA"), QStringLiteral("cx")); });
    form1->abrir_formAcesso();
    EXPECT_EQ(form1->cod_oper, caixa);
    EXPECT_EQ(form1->nivel_oper, 4);
    EXPECT_DOUBLE_EQ(form1->limite_desc, 2);
    // The administrator's right must not linger after the switch.
    EXPECT_EQ(form1->ac_cadprod, 0);
    EXPECT_EQ(form1->aut_exclusao, 0);
}

TEST_F(LoginTest, OperatorRemovedAfterTheListWasFilledIsRefusedLikeAWrongPassword)
{
    responder->onModal([this](QDialog* d) {
        // Deleting inside the handler matters: the list was filled with CAIXA already, so the name
        // can still be picked although its row is gone. The answer is the same message as for a
        // wrong password and does not reveal that the operator is missing.
        db::SqlQuery(dm->CONEX, QStringLiteral("DELETE FROM OPERADOR WHERE USUARIO = 'CAIXA'")).execute();
        typeLogin(asLogin(d), QStringLiteral("CAIXA"), QStringLiteral("cx"));
    });
    TForm_acesso login;
    ui::showModal(&login);
    EXPECT_EQ(login.acesso_liberado, 0);
    EXPECT_EQ(responder->messageTexts(), QStringList(kInvalid));
}

TEST_F(LoginTest, LegacyScrambledPasswordIsAcceptedOnceAndReplacedByAHash)
{
    // Builds a stored password in the old reversible form, which the login still has to recognise.
    const QString legacy = shell::scramble(QStringLiteral("velha"), shell::legacyScrambleKey());
    db::SqlQuery update(dm->CONEX, QStringLiteral("UPDATE OPERADOR SET SENHA = :S WHERE CODIGO = :C"));
    update.setString(QStringLiteral("S"), legacy);
    update.setInt(QStringLiteral("C"), caixa);
    update.execute();
    // Makes sure the old form is really in the table; otherwise the hash found later would prove
    // nothing.
    ASSERT_EQ(storedPassword(caixa), legacy);

    responder->onModal([](QDialog* d) { typeLogin(asLogin(d), QStringLiteral("CAIXA"), QStringLiteral("velha")); });
    TForm_acesso login;
    ui::showModal(&login);
    EXPECT_EQ(login.acesso_liberado, 1);
    // Read again after the login, which rewrites the row as a side effect. The new value must be a
    // hash and must still match the same password, or the operator would be locked out next time.
    const QString stored = storedPassword(caixa);
    EXPECT_TRUE(shell::isPasswordHash(stored));
    EXPECT_TRUE(shell::checkPassword(stored, QStringLiteral("velha")).matches);
}

} // namespace

namespace {

// A dialog of its rows' size: shown, every row lies whole inside it, and no
// one can drag it smaller than its rows (the window manager gives it no grip).
TEST_F(LoginTest, TheWindowIsTheSizeOfItsRowsAndNoRowIsCut)
{
    TForm_acesso window;
    window.show();
    // Lets pending layout and show events run, so the sizes measured below are final.
    QApplication::processEvents();
    // Equal minimum and maximum sizes are what make the window fixed.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_GE(window.width(), 360);
    const QRect inside = window.rect();
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The search also returns nested widgets and popups. Just visible direct children are
        // measured, as inner parts such as a combo box's editor are placed by their own parent.
        if (!control->isVisibleTo(&window) || control->isWindow() || control->parentWidget() != &window)
            continue;
        const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(inside.contains(at)) << control->metaObject()->className() << " at " << at.y() << "+" << at.height()
                                         << " in " << inside.height();
        // Lying inside the window is not enough: a row squeezed below its minimum height would
        // pass the check above and still cut its text.
        EXPECT_GE(control->height(), control->minimumSizeHint().height()) << control->metaObject()->className();
    }
}

} // namespace
