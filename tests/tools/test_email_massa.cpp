/*
 * Exercises the mass mailing window from both ends: filling the recipient list from searches over
 * customers and employees, and sending one message per address to a loopback server. Sending first
 * checks the account and the addresses, then logs in; a refused address is reported and skipped,
 * while a failed login stops the run. The account is read from REG_EMAIL when the window opens, or
 * later through carregaConta, so the tests store it before one of the two. The same list also
 * feeds the link for an external mail program, which a replaceable hook catches here.
 */
#include "mail_fixture.h"

#include "platform/base/secrets.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "tools/mail_account.h"
#include "tools/mass_mail_search.h"
#include "tools/unt_email_massa.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

using qn::test::LoopbackMailServer;

namespace {

class EmailMassaTest : public MailWindowTest {
protected:
    void TearDown() override
    {
        // The hook is static, and one test sets it to a lambda that refers to its own local list.
        // Emptying it keeps that reference from outliving the test.
        TForm_email_massa::abrirLink() = {};
        MailWindowTest::TearDown();
    }
    static QStringList lista(const TForm_email_massa& form)
    {
        QStringList out;
        for (int i = 0; i < form.CMB_LISTA->count(); ++i)
            out << form.CMB_LISTA->itemText(i);
        return out;
    }
    // Picks a group and then a search field, as an operator would. The group handler runs first
    // because the fields on offer belong to the group. On an editable combo setCurrentText changes
    // only the text, so the index is set as well; a field that is not listed gives -1, which means
    // no selection.
    static void escolhe(TForm_email_massa& form, int grupo, const QString& campo)
    {
        form.cmb_grupo->setCurrentIndex(grupo);
        form.cmb_grupoChange();
        form.cmb_campo->setCurrentText(campo);
        form.cmb_campo->setCurrentIndex(form.cmb_campo->findText(campo));
        form.cmb_campoChange();
    }
    // Gives the decoded text of a message: skips the four bytes of the blank line after the
    // headers, joins the wrapped Base64 lines and reads the result as UTF-8.
    static QString body(const QByteArray& eml)
    {
        return QString::fromUtf8(QByteArray::fromBase64(eml.mid(eml.indexOf("\r\n\r\n") + 4).replace("\r\n", "")));
    }
};

TEST_F(EmailMassaTest, RefusedAddressIsListedAndTheOthersGo)
{
    LoopbackMailServer server({QStringLiteral("--refuse"), QStringLiteral("b@exemplo.com")});
    ASSERT_TRUE(server.started());
    addAccount(server.smtp(), server.pop3());
    auto form = openWindow<TForm_email_massa>();
    EXPECT_EQ(form->Cmb_de->currentText(), QStringLiteral("loja@exemplo.com.br"));
    for (const char* address : {"a@exemplo.com", "b@exemplo.com", "c@exemplo.com"})
        form->adicionaNaLista(QString::fromLatin1(address));
    form->Ed_assunto->setText(QStringLiteral("Promoção de verão"));
    form->RichEdit2->setPlainText(QStringLiteral("Venha conferir!"));
    form->EnviarViaQuiranova();

    // The refused middle address takes no number: message 1 went to the first address and message
    // 2 to the third. The assertion stops the test before messages that do not exist are read.
    ASSERT_EQ(server.messageCount(), 2);
    EXPECT_EQ(server.envelope(1)[QStringLiteral("to")].toArray().at(0).toString(), QStringLiteral("a@exemplo.com"));
    EXPECT_EQ(server.envelope(2)[QStringLiteral("to")].toArray().at(0).toString(), QStringLiteral("c@exemplo.com"));
    EXPECT_TRUE(server.envelope(1)[QStringLiteral("auth")].toBool());
    // The sent body is the typed text, an empty line, a rule of 68 underscores and the footer.
    // Message 2 is checked because text piling up from one recipient to the next would show there.
    EXPECT_EQ(body(server.message(2)),
              QStringLiteral("Venha conferir!\r\n\r\n") + QString(68, QLatin1Char('_')) + QStringLiteral("\r\n")
                  + TForm_email_massa::rodape());
    const QStringList texts = responder->messageTexts();
    // Guards the index below: with a single message, size() - 2 would be -1.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.at(texts.size() - 2),
              QStringLiteral("Alguns e-mail não puderam ser enviados por não serem reconhecidos pelo provedor: Veja "
                             "lista baixo:\n\nb@exemplo.com;"));
    EXPECT_EQ(texts.last(), QStringLiteral("Mensagen(s) enviada(s) com sucesso!"));
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    // Sending leaves the list alone, the refused address included.
    EXPECT_EQ(lista(*form).size(), 3);
}

TEST_F(EmailMassaTest, ChecksStopBeforeConnecting)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    auto form = openWindow<TForm_email_massa>();
    form->adicionaNaLista(QStringLiteral("a@exemplo.com"));
    form->EnviarViaQuiranova();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você precisa ter uma conta de e-mail devidade configurada. Click em CRIAR CONTA ou saia "
                             "desta tela e na tela principal do programa vá em MANUTENÇÃO/CONTA DE E-MAIL"));

    addAccount(server.smtp(), server.pop3());
    // The window opened before the account existed, so it has to load it again; without this the
    // first message would come back.
    form->carregaConta();
    form->adicionaNaLista(QStringLiteral("b@exemplo"));
    // The faulty address is second in the list, behind a valid one. The valid one gets no message
    // either, so the whole list is checked before the first send.
    form->EnviarViaQuiranova();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Envio Cancelado!!!\n\nO email:b@exemplo Não parece ser um e-mail válido. Verifique "
                             "atentamente a escrita do mesmo."));
    form->CMB_LISTA->clear();
    form->EnviarViaQuiranova();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Envio cancelado. Você deve informar o destino no campo PARA:"));
    EXPECT_EQ(server.messageCount(), 0);
    // An empty log shows that the checks come before the POP3 login too, not only before SMTP.
    EXPECT_EQ(server.pop3Log(), QByteArray());

    // A typed-only address gets its message and leaves the list as it was.
    form->CMB_LISTA->setEditText(QStringLiteral("digitado@exemplo.com"));
    form->EnviarViaQuiranova();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Mensagen(s) enviada(s) com sucesso!"));
    EXPECT_EQ(server.messageCount(), 1);
    EXPECT_EQ(form->CMB_LISTA->count(), 0);
}

TEST_F(EmailMassaTest, LoginFailuresStopTheSending)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    struct Case {
        const char* name;
        QString smtp, pop3, senha, message;
    };
    // The wording tells which login failed: "estejam configurados incorretos" comes from POP3,
    // "estam incorretos" from SMTP. The SMTP cases leave pop3 empty so that the run gets as far as
    // SMTP.
    const Case cases[] = {
        {"POP3 password", server.smtp(), server.pop3(), QStringLiteral("errada"),
         QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estejam configurados "
                        "incorretos.")},
        {"SMTP password", server.smtp(), QString(), QStringLiteral("errada"),
         QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estam incorretos.")},
        {"SMTP unreachable", LoopbackMailServer::deadServer(), QString(), QStringLiteral("segredo"),
         QStringLiteral("Falha na conexão - Possivelmente você não está conectado a Internet.Conecte-se antes.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its account behind; with it still there, the window would have
        // two to choose from.
        exec(QStringLiteral("DELETE FROM REG_EMAIL"));
        addAccount(c.smtp, c.pop3, c.senha);
        // Opened inside the loop because the window picks up the account as it opens.
        auto form = openWindow<TForm_email_massa>();
        form->adicionaNaLista(QStringLiteral("a@exemplo.com"));
        form->EnviarViaQuiranova();
        EXPECT_EQ(responder->lastMessage().text, c.message);
    }
    EXPECT_EQ(server.messageCount(), 0);
}

TEST_F(EmailMassaTest, PasswordSealedOnAnotherTerminalIsAskedForAgain)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    addAccount(server.smtp(), server.pop3(), QStringLiteral("segredo"));
    // This terminal holds another key than the one that sealed the password.
    base::Secrets().setValue(QString::fromLatin1(mail::kPasswordKeyName),
                             QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    auto form = openWindow<TForm_email_massa>();
    form->adicionaNaLista(QStringLiteral("a@exemplo.com"));
    form->Ed_assunto->setText(QStringLiteral("Aviso"));
    form->RichEdit2->setPlainText(QStringLiteral("Texto"));

    // std::nullopt is the operator cancelling the password prompt, which is not the same as typing
    // an empty password.
    responder->inputs({std::nullopt});
    form->EnviarViaQuiranova();
    EXPECT_EQ(server.messageCount(), 0);
    ASSERT_EQ(responder->inputRequests().size(), 1u);
    EXPECT_EQ(responder->inputRequests().back().kind, QStringLiteral("inputPassword"));
    EXPECT_TRUE(responder->shown(tools::kSenhaNaoAberta))
        << responder->messageTexts().join(QLatin1Char('|')).toStdString();
    // A cancelled prompt must end with its own explanation; an authorisation failure would mean
    // that a login was tried without the password.
    EXPECT_FALSE(responder->lastMessage().text.startsWith(QStringLiteral("Falha na Autorização")));

    // The cancelled attempt kept no password, so the same window asks again and goes on with what
    // is typed now.
    responder->inputs({QStringLiteral("segredo")});
    form->EnviarViaQuiranova();
    EXPECT_EQ(server.messageCount(), 1);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Mensagen(s) enviada(s) com sucesso!"));
}

// The job title is matched without regard to case, so "Vendedor" and "VENDEDOR" both count and
// "Caixa" does not: two rows. BETO has no address and stands for the row that cannot be added.
TEST_F(EmailMassaTest, SalespeopleListedInAnyCaseAndAddedRowByRow)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIO (NOME_VDD, CARGO_VDD, E_MAIL_VDD) VALUES (:P0, :P1, :P2)"),
         {QStringLiteral("ANA"), QStringLiteral("Vendedor"), QStringLiteral("Ana@Loja.com")});
    exec(QStringLiteral("INSERT INTO FUNCIONARIO (NOME_VDD, CARGO_VDD, E_MAIL_VDD) VALUES (:P0, :P1, :P2)"),
         {QStringLiteral("BETO"), QStringLiteral("VENDEDOR"), QString()});
    exec(QStringLiteral("INSERT INTO FUNCIONARIO (NOME_VDD, CARGO_VDD, E_MAIL_VDD) VALUES (:P0, :P1, :P2)"),
         {QStringLiteral("CAIO"), QStringLiteral("Caixa"), QStringLiteral("caio@loja.com")});
    auto form = openWindow<TForm_email_massa>();

    form->AdicionarSelecionado();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não existe Resultado de Pesquisa na Grade para assim selecionar o e-mail!"));
    form->Pesquisar();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não foi especificado um Campo de Pesquisa"));

    // Choosing the "list all" field runs the search at once, without Pesquisar, and hides the text
    // box, as there is nothing to type.
    escolhe(*form, 2, massmail::kListarTodos);
    EXPECT_EQ(form->LBL_COMECADO->text(), QStringLiteral("Todos os foram listados"));
    EXPECT_FALSE(form->Edit5->isVisibleTo(form.get()));
    db::ClientDataSet& rows = form->resultado();
    ASSERT_EQ(rows.recordCount(), 2);
    // Sorted by name so that the first row is surely ANA, with an address, and the second BETO,
    // without one.
    rows.setIndexFieldNames(QStringLiteral("NOME_VDD"));
    rows.first();
    form->AdicionarSelecionado();
    rows.next();
    form->AdicionarSelecionado();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Cancelado. Esse cliente não possue e-mail cadastrado"));
    // A single row is added in lower case, although the table holds Ana's address with capitals.
    // BETO adds nothing.
    EXPECT_EQ(lista(*form), QStringList{QStringLiteral("ana@loja.com")});

    // All employees, all the valid addresses, as stored.
    escolhe(*form, 3, massmail::kListarTodos);
    form->AdicionarTodos();
    QStringList todos = lista(*form);
    // Sorted because the order of the rows is not fixed; capitals sort before small letters, so
    // Ana's address comes first. The lower-case entry added earlier is gone, and BETO's empty
    // address is skipped.
    todos.sort();
    EXPECT_EQ(todos, (QStringList{QStringLiteral("Ana@Loja.com"), QStringLiteral("caio@loja.com")}));
    form->ExcluirDaLista();
    EXPECT_EQ(form->CMB_LISTA->count(), 1);
    responder->answers({ui::Answer::Yes});
    form->LimparLista();
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("LIMPAR LISTA DE E-MAIL"));
    EXPECT_EQ(form->CMB_LISTA->count(), 0);
}

TEST_F(EmailMassaTest, TextAndBirthDateSearches)
{
    // Two birth dates lie exactly on the ends of the searched year and two lie one day outside it,
    // so the expected 2 rows hold only if both ends are included.
    const struct {
        int cod;
        const char* nome;
        QDate nascimento;
    } clientes[] = {{1, "ANA O'HARA", {1980, 1, 1}},
                    {2, "BRUNO", {1980, 12, 31}},
                    {3, "CARLA", {1981, 1, 1}},
                    {4, "ANTONIO", {1979, 12, 31}}};
    for (const auto& c : clientes)
        exec(QStringLiteral(
                 "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, DATANASC_CLI, E_MAIL_CLI) VALUES (:P0, :P1, :P2, :P3)"),
             {c.cod, QString::fromLatin1(c.nome), c.nascimento, QStringLiteral("x%1@y.com").arg(c.cod)});
    auto form = openWindow<TForm_email_massa>();

    escolhe(*form, 1, massmail::kDataNascimento);
    EXPECT_TRUE(form->DateEdit1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Edit5->isVisibleTo(form.get()));
    form->DateEdit1->setDate(QDate(1980, 1, 1));
    form->DateEdit2->setDate(QDate(1980, 12, 31));
    form->Pesquisar();
    EXPECT_EQ(form->resultado().recordCount(), 2);
    EXPECT_EQ(form->DBGrid1->columns().at(2).title, QStringLiteral("DATA NASC"));

    // Typed text is a parameter: a quote is searched as itself.
    escolhe(*form, 1, QStringLiteral("Nome"));
    EXPECT_EQ(form->LBL_COMECADO->text(), QStringLiteral("Começado por..."));
    // The search matches the beginning of the name in any case: "an" finds ANA O'HARA and ANTONIO,
    // but not CARLA or BRUNO. The last text gives 0 because no name begins with it.
    for (const auto& [texto, linhas] : {std::pair{QStringLiteral("an"), 2}, std::pair{QStringLiteral("ana o'"), 1},
                                        std::pair{QStringLiteral("' OR 1=1 --"), 0}}) {
        form->Edit5->setText(texto);
        form->Pesquisar();
        EXPECT_EQ(form->resultado().recordCount(), linhas) << texto.toStdString();
    }
    EXPECT_EQ(form->DBGrid1->columns().at(0).title, QStringLiteral("NOME DO CLIENTE"));
    // Clearing closes the result instead of leaving an open, empty one.
    form->LimparPesquisa();
    EXPECT_FALSE(form->resultado().isActive());
}

TEST_F(EmailMassaTest, MailProgramLinkJoinsTheListAndEncodes)
{
    QList<QUrl> abertos;
    // Records the link instead of starting a mail program; returning true reports that it was
    // opened.
    TForm_email_massa::abrirLink() = [&](const QUrl& url) {
        abertos << url;
        return true;
    };
    auto form = openWindow<TForm_email_massa>();
    form->EnviarViaOutlook();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não foi especificado o destinatário do e-mail ,preencha o campo PARA:"));
    EXPECT_TRUE(abertos.isEmpty());

    form->adicionaNaLista(QStringLiteral("a@x.com"));
    form->adicionaNaLista(QStringLiteral("b@y.com"));
    // The subject carries characters that mean something in a link, and a line break followed by
    // what looks like another header. All of it has to stay inside the subject.
    form->Ed_assunto->setText(QStringLiteral("Promoção & ofertas\r\nBcc: z@mal.com"));
    form->EnviarViaOutlook();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Conteúdo e o Anexo deverão ser colocados no próprio Outlook."));
    ASSERT_EQ(abertos.size(), 1);
    // The addresses are joined by semicolons. In the subject, "ç" becomes its two UTF-8 bytes
    // %C3%A7, a space %20, "&" %26 and ":" %3A, while the line break is dropped, so "ofertas" runs
    // straight into "Bcc".
    EXPECT_EQ(abertos.at(0).toEncoded(),
              QByteArray("mailto:a@x.com;b@y.com?Subject=Promo%C3%A7%C3%A3o%20%26%20ofertasBcc%3A%20z%40mal.com"));
}

} // namespace
