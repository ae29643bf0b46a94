// The quote e-mail: the HTML attachment of the quote's type sent through the
// shop's account to the loopback mail server.

#include "order_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/mail/loopback_server.h"
#include "platform/mail/mail_client.h"
#include "platform/mail/password_box.h"
#include "sales/quotes/quote_mail.h"
#include "sales/quotes/unt_orca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

using namespace sales::quotes;
using qn::test::LoopbackMailServer;
using salestest::OrderTest;

namespace {

// Runs the order screens against a mail server in the same process. The mail transport settings
// are shared by the whole process, so what SetUp() changes there TearDown() has to take back.
class QuoteMail : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        mail::transport().caFile = LoopbackMailServer::caFile();
    }
    void TearDown() override
    {
        mail::transport().caFile.clear();
        OrderTest::TearDown();
    }
    // Stores the one account the window will send through. The password goes in sealed, not as
    // plain text, because the column holds what sealPassword() returns.
    void addAccount(const QString& smtp)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO REG_EMAIL (SMTP_ID, POP3_ID, USUARIO_ID, SENHA_ID,"
                                      " NOME_EMAIL, AUTENTICA, ENVIADOPOR) VALUES (:S, '', 'loja', :P,"
                                      " 'loja@exemplo.com.br', 1, 'Loja')"));
        q.setString(QStringLiteral("S"), smtp);
        q.setString(QStringLiteral("P"), mail::sealPassword(QStringLiteral("segredo")));
        q.execute();
    }
};

// Cuts the attachment out of the raw message: from its disposition header to the next blank line,
// then up to the first "--". That mark can only be the MIME boundary, because the base64 alphabet
// has no hyphen. Gives an empty array when nothing is attached.
QByteArray attachment(const QByteArray& eml)
{
    const qsizetype disposition = eml.indexOf("Content-Disposition: attachment");
    if (disposition < 0)
        return {};
    const QByteArray afterHead = eml.mid(eml.indexOf("\r\n\r\n", disposition) + 4);
    return QByteArray::fromBase64(afterHead.left(afterHead.indexOf("--")).replace("\r\n", ""));
}

} // namespace

TEST_F(QuoteMail, AProductsQuoteGoesWithItsEscapedHtmlAttached)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    auto f = openWindow<TForm_orca>();
    f->btn_novoClick();
    f->DBComboBox1->setCurrentIndex(0);
    f->DBEdit1->setText(QStringLiteral("0"));
    f->DBEdit1Exit();
    f->Nome_cliente->setText(QStringLiteral("ZÉ <b>& FILHOS</b>"));
    // Two of each product make the 203,00 looked for at the end, so the two unit prices add up to
    // 101,50.
    for (const char* codigo : {"1", "2"}) {
        f->E_CODPROD->setText(QString::fromLatin1(codigo));
        f->E_CODPRODExit();
        f->E_QUANT->setText(QStringLiteral("2"));
        f->BTN_INCLUIRPRODClick();
    }

    // No account yet; then no address.
    f->Button4Click();
    // The address is missing here too, so this also shows that the account is checked first.
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Não existe CONTA DE E-MAIL CONFIGURADA... Favor vá ao menu CONFIGURAÇÃO e crie uma conta!"));
    addAccount(server.smtp());
    f->Button4Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Você precisa informar um E-MAIL!"));
    EXPECT_EQ(server.messageCount(), 0);

    f->E_MAIL->setText(QStringLiteral("cliente@exemplo.com.br"));
    f->Edit3->setText(QStringLiteral("Ana & Bia"));
    f->Edit4->setText(QStringLiteral("Vendas"));
    f->CheckBox1->setChecked(true);
    f->Button4Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Mensagem enviada com Sucesso!"));
    ASSERT_EQ(server.messageCount(), 1);
    const QByteArray eml = server.message(1);
    EXPECT_TRUE(eml.contains("Disposition-Notification-To"));
    // MIME allows the file name with or without quotes, so either form passes.
    EXPECT_TRUE(eml.contains("filename=orcamento.htm") || eml.contains("filename=\"orcamento.htm\""))
        << eml.left(2000).constData();
    const QByteArray html = attachment(eml);
    ASSERT_FALSE(html.isEmpty());
    // C9 is É in ISO-8859-1, the charset the page declares; in UTF-8 it would be the two bytes C3
    // 89. The space after the escape matters: a hex digit there would be read as part of it.
    EXPECT_TRUE(html.contains("Z\xC9 &lt;b&gt;&amp; FILHOS&lt;/b&gt;"));
    EXPECT_FALSE(html.contains("<b>& FILHOS"));
    EXPECT_TRUE(html.contains("Ana &amp; Bia"));
    EXPECT_TRUE(html.contains("charset=iso-8859-1"));
    // One items row per product line, and the screen's general total.
    EXPECT_EQ(QString::fromLatin1(html).count(QRegularExpression(QStringLiteral("<td align=\"center\"><font"))), 2);
    EXPECT_TRUE(html.contains("Total Geral........:"));
    EXPECT_TRUE(html.contains("203,00"));
    // The envelope holds the recipient given to the server, which is separate from the headers
    // inside the message.
    EXPECT_EQ(server.envelope(1)[QStringLiteral("to")].toArray().first().toString(),
              QStringLiteral("cliente@exemplo.com.br"));
}

// An empty address passes here, while the window refuses it with its own message. A line break has
// to fail, as the text after it would become a header of its own, and so does the control
// character 7F.
TEST(QuoteMailText, SubjectAndAddressRules)
{
    EXPECT_EQ(mailSubject(QStringLiteral("LOJA X")), QStringLiteral("Orçamento da LOJA X"));
    EXPECT_TRUE(addressValid(QString()));
    EXPECT_TRUE(addressValid(QStringLiteral("a@b.com")));
    EXPECT_FALSE(addressValid(QStringLiteral("a@bcom")));
    EXPECT_FALSE(addressValid(QStringLiteral("a@b.com\nBcc: c@d.com")));
    EXPECT_FALSE(addressValid(QStringLiteral("a@b.com") + QChar(0x7f)));
}
