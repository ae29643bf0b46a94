/*
 * Drives the e-mail account window by calling its button handlers directly, then compares the last
 * message, the widgets and the REG_EMAIL table with what each step should leave. The window
 * alternates between locked and editing: BTN_ALTERARClick unlocks the fields, a successful
 * BTN_SALVARClick stores them and locks them again. Questions and prompts take their answers from
 * queues in the responder, so an answer has to be queued before the click that asks for it.
 * Sending goes to a loopback server that keeps the messages and logs the POP3 logins.
 */
#include "mail_fixture.h"

#include "platform/base/secrets.h"
#include "tools/mail_account.h"
#include "tools/unt_contaemail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using qn::test::LoopbackMailServer;

namespace {

class ContaEmailTest : public MailWindowTest {
protected:
    // Only sets widget text, so it works on locked fields too and stores nothing by itself. User,
    // address and sender name are fixed; servers and password vary by test.
    void fill(TForm_Contaemail& form, const QString& pop3, const QString& smtp, const QString& senha)
    {
        form.DBEdit_pop3->setText(pop3);
        form.DBEdit_smtp->setText(smtp);
        form.DBEdit_usuario->setText(QStringLiteral("loja"));
        form.DBEdit_senha->setText(senha);
        form.DBEdit_email->setText(QStringLiteral("loja@exemplo.com.br"));
        form.DBEdit_enviadopor->setText(QStringLiteral("Loja"));
    }
};

// Takes one account through creation and change. The button caption tells the two modes apart:
// CRIAR while REG_EMAIL is empty, Alterar once it holds a row.
TEST_F(ContaEmailTest, CreatesTheAccountWithTheSealedPasswordAndChangesIt)
{
    auto form = openWindow<TForm_Contaemail>();
    EXPECT_EQ(form->BTN_ALTERAR->text(), QStringLiteral("CRIAR"));
    EXPECT_FALSE(form->DBEdit_pop3->isEnabled());
    EXPECT_FALSE(form->BTN_SALVAR->isEnabled());

    form->BTN_ALTERARClick();
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Agora você poderá criar sua Conta de E-mail, necessário para enviar e-mails pelo QUIRANOVA"));
    EXPECT_TRUE(form->LBL_INSERIR->isVisibleTo(form.get()));
    EXPECT_TRUE(form->DBEdit_pop3->isEnabled());
    EXPECT_FALSE(form->BTN_ALTERAR->isEnabled());

    // A missing field keeps the window editing and stores nothing.
    fill(*form, QStringLiteral("pop.x.com"), QStringLiteral("smtp.x.com:587"), QString());
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Existe campos sem preencher. Confira!"));
    EXPECT_EQ(rowCount("REG_EMAIL"), 0);

    // The refused save left the window in editing, so typing the missing password is enough and
    // BTN_ALTERARClick is not needed again.
    form->DBEdit_senha->setText(QStringLiteral("minha senha"));
    form->CHK_AUTENTICA->setChecked(true);
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Conta criada com sucesso!"));
    EXPECT_EQ(rowCount("REG_EMAIL"), 1);
    EXPECT_EQ(form->BTN_ALTERAR->text(), QStringLiteral("Alterar"));
    EXPECT_FALSE(form->DBEdit_pop3->isEnabled());
    // Both checks are needed: a prefix merely put in front of the clear text would pass the first
    // and fail the second.
    const QString stored = scalar(QStringLiteral("SELECT SENHA_ID FROM REG_EMAIL"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("sb1:")));
    EXPECT_FALSE(stored.contains(QStringLiteral("minha")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUTENTICA FROM REG_EMAIL")), QStringLiteral("1"));

    // Every reader sees the plain password; "Alterar" clears the box, so it saves "0".
    dm->CDS_CONTAEM->close();
    dm->CDS_CONTAEM->open();
    EXPECT_EQ(tools::readMailAccount(*dm->CDS_CONTAEM).senha, QStringLiteral("minha senha"));
    form->BTN_ALTERARClick();
    EXPECT_FALSE(form->CHK_AUTENTICA->isChecked());
    // The field holds the plain password, not the sealed text; otherwise the save below would seal
    // a value that is already sealed.
    EXPECT_EQ(form->DBEdit_senha->text(), QStringLiteral("minha senha"));
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Conta alterada com sucesso!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUTENTICA FROM REG_EMAIL")), QStringLiteral("0"));
    EXPECT_EQ(rowCount("REG_EMAIL"), 1);
}

// A stored password without the sb1: prefix is taken as it stands, so "antiga" appears unchanged.
// Saving without retyping it is enough to replace the clear text in the table.
TEST_F(ContaEmailTest, OldClearPasswordIsReadAndSealedOnTheNextSave)
{
    exec(QStringLiteral("INSERT INTO REG_EMAIL (SMTP_ID, POP3_ID, USUARIO_ID, SENHA_ID, NOME_EMAIL, AUTENTICA)"
                        " VALUES ('smtp.x.com', 'pop.x.com', 'loja', 'antiga', 'loja@x.com', 1)"));
    auto form = openWindow<TForm_Contaemail>();
    EXPECT_EQ(form->DBEdit_senha->text(), QStringLiteral("antiga"));
    form->BTN_ALTERARClick();
    form->BTN_SALVARClick();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SENHA_ID FROM REG_EMAIL")).startsWith(QStringLiteral("sb1:")));
}

TEST_F(ContaEmailTest, PasswordSealedOnAnotherTerminalIsSaidAndTypedAgain)
{
    addAccount(QStringLiteral("smtp.x.com"), QStringLiteral("pop.x.com"), QStringLiteral("segredo"));
    // The order matters: the account above was sealed under the key in use at that moment, and
    // only now is the key swapped. Swapped first, the password would open normally and no message
    // would appear. The key is kept as Base64 text, 32 bytes becoming 44 characters.
    base::Secrets().setValue(QString::fromLatin1(mail::kPasswordKeyName),
                             QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    auto form = openWindow<TForm_Contaemail>();
    EXPECT_TRUE(responder->shown(tools::kSenhaNaoAberta))
        << responder->messageTexts().join(QLatin1Char('|')).toStdString();
    // The field stays empty instead of showing sealed text, which a save could store back as if it
    // were the password.
    EXPECT_TRUE(form->DBEdit_senha->text().isEmpty());
    // Typed again, it is sealed with this terminal's key.
    form->BTN_ALTERARClick();
    form->DBEdit_senha->setText(QStringLiteral("segredo"));
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Conta alterada com sucesso!"));
    dm->CDS_CONTAEM->close();
    dm->CDS_CONTAEM->open();
    const tools::MailAccount conta = tools::readMailAccount(*dm->CDS_CONTAEM);
    EXPECT_FALSE(conta.senhaNaoAberta);
    EXPECT_EQ(conta.senha, QStringLiteral("segredo"));
}

TEST_F(ContaEmailTest, DeletesAfterTheQuestion)
{
    addAccount(QStringLiteral("smtp.x.com"));
    auto form = openWindow<TForm_Contaemail>();
    EXPECT_EQ(form->BTN_ALTERAR->text(), QStringLiteral("Alterar"));
    responder->answers({ui::Answer::No});
    form->BTN_EXCLUIRClick();
    // After No the question is still the last message, so its text and title can be checked only
    // on this path; after Yes the success message takes its place.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Exclusão de Conta?"));
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("Deseja realmente excluir esta conta"));
    EXPECT_EQ(rowCount("REG_EMAIL"), 1);
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Conta Excluída com Sucesso!"));
    EXPECT_EQ(rowCount("REG_EMAIL"), 0);
    EXPECT_EQ(form->BTN_ALTERAR->text(), QStringLiteral("CRIAR"));
}

// TipoConfig is static and maps a protocol and a provider to a server. An unknown protocol (IMAP)
// or an unknown provider (OUTRO) gives an empty string, not an error.
TEST_F(ContaEmailTest, ProviderPresetsFillOnlyTheServer)
{
    EXPECT_EQ(TForm_Contaemail::TipoConfig(QStringLiteral("POP3"), QStringLiteral("INFONET")),
              TForm_Contaemail::TipoConfig(QStringLiteral("SMTP"), QStringLiteral("INFONET")));
    EXPECT_EQ(TForm_Contaemail::TipoConfig(QStringLiteral("IMAP"), QStringLiteral("UOL")), QString());
    EXPECT_EQ(TForm_Contaemail::TipoConfig(QStringLiteral("SMTP"), QStringLiteral("OUTRO")), QString());
    auto form = openWindow<TForm_Contaemail>();
    form->BTN_ALTERARClick();
    form->DBEdit_usuario->setText(QStringLiteral("fica"));
    form->CMB_PROVEDOR_SMTP->setCurrentText(QStringLiteral("TERRA"));
    // The handler takes no argument, so the combo must already hold TERRA when it is called.
    form->CMB_PROVEDOR_SMTPChange();
    EXPECT_EQ(form->DBEdit_smtp->text(), QStringLiteral("smtp.terra.com.br"));
    EXPECT_EQ(form->DBEdit_usuario->text(), QStringLiteral("fica"));
}

TEST_F(ContaEmailTest, TestSendGoesOncePerClickWithTheWindowsFields)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    auto form = openWindow<TForm_Contaemail>();
    // Nothing is unlocked or saved here and no account is stored, so the send can take its
    // settings only from the window's fields.
    fill(*form, server.pop3(), server.smtp(), QStringLiteral("segredo"));
    form->CHK_AUTENTICA->setChecked(false); // no SMTP login
    // Each click asks for a recipient and uses up one of these answers.
    responder->inputs({QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("cliente@exemplo.com.br")});
    form->BTN_TESTARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Mensagem enviada com Sucesso!"));
    form->BTN_TESTARClick();
    ASSERT_EQ(server.messageCount(), 2);
    for (int n : {1, 2}) {
        const QByteArray eml = server.message(n);
        EXPECT_TRUE(eml.contains("Subject: Testando envio de mensagem pelo Quiranova"));
        // The body starts four bytes after the position of the blank line: found at 300, it begins
        // at 304. The line breaks that wrap the Base64 text are removed before decoding.
        const QByteArray body = QByteArray::fromBase64(eml.mid(eml.indexOf("\r\n\r\n") + 4).replace("\r\n", ""));
        // A count of 1 in the second message as well shows that its text is not added to what the
        // first click left behind.
        EXPECT_EQ(body.count("Essa mensagem é um teste"), 1);
        EXPECT_FALSE(server.envelope(n)[QStringLiteral("auth")].toBool());
    }
    // One POP3 login over TLS for each send, although the SMTP login is switched off: the two do
    // not depend on each other.
    EXPECT_EQ(server.pop3Log(), QByteArray("loja tls ok\nloja tls ok\n"));
}

TEST_F(ContaEmailTest, SendingFailuresTellWhatWentWrong)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    // Each case is one call of EnviarEmail. An empty pop3 leaves out the POP3 login, so the
    // failure has to come from the address checks or from SMTP.
    struct Case {
        const char* name;
        QString remetente, pop3, smtp, senha, destino;
        QString message;
    };
    // The texts are compared exactly. The two unreachable cases differ by a single space after
    // "Internet.", which tells the POP3 step from the SMTP step, while a wrong password gives the
    // same text in both.
    const Case cases[] = {
        {"no sender", QString(), QString(), server.smtp(), QStringLiteral("segredo"), QStringLiteral("a@b.com"),
         QStringLiteral("Envio cancelado. E-mail não fôra informado")},
        {"sender without dot", QStringLiteral("loja@exemplo"), QString(), server.smtp(), QStringLiteral("segredo"),
         QStringLiteral("a@b.com"),
         QStringLiteral("Este e-mail não parece ser um e-mail válido, confira a digitação do mesmo!")},
        {"recipient without dot", QStringLiteral("loja@x.com"), QString(), server.smtp(), QStringLiteral("segredo"),
         QStringLiteral("cliente@exemplo"),
         QStringLiteral("E-mail informado é inválido, confira a digitação do mesmo!")},
        {"wrong POP3 password", QStringLiteral("loja@x.com"), server.pop3(), server.smtp(), QStringLiteral("errada"),
         QStringLiteral("a@b.com"),
         QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estão incorretos.")},
        {"wrong SMTP password", QStringLiteral("loja@x.com"), QString(), server.smtp(), QStringLiteral("errada"),
         QStringLiteral("a@b.com"),
         QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estão incorretos.")},
        {"POP3 unreachable", QStringLiteral("loja@x.com"), LoopbackMailServer::deadServer(), server.smtp(),
         QStringLiteral("segredo"), QStringLiteral("a@b.com"),
         QStringLiteral("Falha na conexão - Possivelmente você não está conectado a Internet.Conecte-se antes.")},
        {"SMTP unreachable", QStringLiteral("loja@x.com"), QString(), LoopbackMailServer::deadServer(),
         QStringLiteral("segredo"), QStringLiteral("a@b.com"),
         QStringLiteral("Falha na conexão - Possivelmente você não está conectado a Internet. Conecte-se antes.")},
    };
    // One window serves all the cases, so a failed send must leave it ready for the next one.
    auto form = openWindow<TForm_Contaemail>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(form->EnviarEmail(c.remetente, c.pop3, c.smtp, QStringLiteral("loja"), c.senha,
                                       QStringLiteral("1"), QString(), c.destino, QStringLiteral("Loja"),
                                       QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("N")));
        EXPECT_EQ(responder->lastMessage().text, c.message);
        EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
    }
    // A missing attachment is a failure while putting the message together.
    EXPECT_FALSE(form->EnviarEmail(QStringLiteral("loja@x.com"), QString(), server.smtp(), QStringLiteral("loja"),
                                   QStringLiteral("segredo"), QStringLiteral("1"), QStringLiteral("/nao/ha.pdf"),
                                   QStringLiteral("a@b.com"), QStringLiteral("Loja"), QStringLiteral("s"),
                                   QStringLiteral("b"), QStringLiteral("S")));
    // The middle of the message is the text of the error itself, so only the fixed beginning and
    // end are compared.
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Erro emitido: ")));
    EXPECT_TRUE(responder->lastMessage().text.endsWith(
        QStringLiteral("Se persisti, Click no botão FECHAR para sair dessa tela e abra-a novamente.")));
    // In the unreachable POP3 case the SMTP server was up and the password right, so a message
    // here would mean that sending went on after the failure.
    EXPECT_EQ(server.messageCount(), 0);
}

} // namespace
