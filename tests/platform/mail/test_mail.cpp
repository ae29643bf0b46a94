/*
 * Exercises the mail client end to end against the loopback server: address parsing, sending over
 * TLS, refused logins and recipients, header injection, POP3 login and password sealing. A test
 * starts a server, connects a client to it, sends, and then compares the stored message and
 * envelope with what was asked for. Two small header readers, separate from the code under test,
 * decode the stored message. The fixture sets the shared transport settings before a client
 * connects, as the server's certificate must be accepted first.
 */
#include "platform/base/secrets.h"
#include "platform/mail/address.h"
#include "platform/mail/loopback_server.h"
#include "platform/mail/mail_client.h"
#include "platform/mail/mime.h"
#include "platform/mail/password_box.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using qn::test::LoopbackMailServer;

namespace {

// The value of a header, RFC 2047 words decoded (UTF-8, B encoding only).
QString headerValue(const QByteArray& message, const QByteArray& name)
{
    // The header section ends at the first empty line, so text in the body that looks like a
    // header is not searched.
    const QByteArray head = message.left(message.indexOf("\r\n\r\n"));
    QByteArray value;
    bool inside = false;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray clean = line.chopped(line.endsWith('\r') ? 1 : 0);
        // A line that starts with a space or tab continues the header before it. The pieces are
        // joined without a space, which suits encoded words, where the white space between two
        // neighbours does not count.
        if (inside && (clean.startsWith(' ') || clean.startsWith('\t'))) {
            value += clean.trimmed();
            continue;
        }
        // The colon is part of the match, so "To" does not find "Topic:". Any new header line
        // resets the flag, which stops later continuation lines from being added to the wrong
        // value.
        inside = clean.startsWith(name + ":");
        if (inside)
            value = clean.mid(name.size() + 1).trimmed();
    }
    QString out;
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QString text = QString::fromLatin1(value);
    // Bytes are gathered first and converted to text once at the end, so a character whose UTF-8
    // bytes fall in two encoded words still decodes.
    QByteArray decoded;
    qsizetype last = 0;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        decoded += text.mid(last, m.capturedStart() - last).trimmed().toUtf8();
        decoded += QByteArray::fromBase64(m.captured(1).toLatin1());
        last = m.capturedEnd();
    }
    decoded += text.mid(last).toUtf8();
    return QString::fromUtf8(decoded);
}

// Names of the header lines, in order and with repeats. Continuation lines starting with a space
// are passed over, so a colon in folded text does not count as a header.
QList<QByteArray> headerNames(const QByteArray& message)
{
    QList<QByteArray> names;
    const QByteArray head = message.left(message.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n'))
        if (!line.startsWith(' ') && line.contains(':'))
            names << line.left(line.indexOf(':'));
    return names;
}

class MailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loopback certificate becomes the one the client trusts, without which the TLS
        // connections to the script would be refused.
        mail::transport().caFile = LoopbackMailServer::caFile();
        mail::transport().connectTimeoutMs = 5000;
    }
    // The last field asks for a login. With false the client goes on without one even if a user
    // and password are given.
    mail::SmtpLogin login(const LoopbackMailServer& server, const QString& password = QStringLiteral("segredo"))
    {
        return {server.smtp(), QStringLiteral("loja"), password, true};
    }
};

TEST(MailAddress, ServerPortAndLineBreaks)
{
    // Blanks around the host are dropped, and a server without a port takes the default passed in.
    const mail::ServerAddress plain = mail::parseServer(QStringLiteral(" smtp.loja.com.br "), 25);
    EXPECT_EQ(plain.host, QStringLiteral("smtp.loja.com.br"));
    EXPECT_EQ(plain.port, 25);
    const mail::ServerAddress withPort = mail::parseServer(QStringLiteral("smtp.x:587"), 25);
    EXPECT_EQ(withPort.host, QStringLiteral("smtp.x"));
    EXPECT_EQ(withPort.port, 587);
    // A port that is not a number falls back to the default instead of failing.
    EXPECT_EQ(mail::parseServer(QStringLiteral("smtp.x:abc"), 25).port, 25);
    // Semicolon, comma and line break all separate addresses. The comma followed by a line break,
    // and the semicolon at the end, produce no empty entries.
    EXPECT_EQ(mail::splitAddresses(QStringLiteral("a@x.com; b@y.com,\r\nc@z.com;")),
              (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com"), QStringLiteral("c@z.com")}));
}

TEST_F(MailTest, SendsAnAttachmentWithAnAccentedSubjectOverStartTls)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    QTemporaryDir dir;
    const QString attachment = dir.filePath(QStringLiteral("orçamento.txt"));
    // The bytes run from 0 to 250 and start again, so NUL, CR, LF and values above 127 all have to
    // survive the encoding. At 3000 bytes the base64 needs many lines.
    QByteArray content;
    for (int i = 0; i < 3000; ++i)
        content += char(i % 251);
    {
        // The block closes the file, so its content is fully written before the client reads it.
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    mail::SmtpClient client;
    {
        const mail::Outcome c = client.connect(login(server));
        ASSERT_TRUE(c.ok()) << int(c.failure) << c.text.toStdString();
    }
    mail::Message message;
    message.fromAddress = QStringLiteral("loja@exemplo.com.br");
    message.fromName = QStringLiteral("Loja São João");
    message.to = {QStringLiteral("cliente@exemplo.com.br")};
    // Too long for one encoded word, which RFC 2047 limits to 75 characters, so the subject has to
    // be split and folded.
    message.subject = QStringLiteral("Orçamento da Loja São João — ação promocional com acentuação longa o bastante");
    // SMTP gives a dot at the start of a line a special meaning, so this one must arrive neither
    // lost nor doubled. The bare line feeds are expected back as CR LF.
    message.body = QStringLiteral("Olá!\n.linha com ponto\nFim");
    message.attachmentPath = attachment;
    message.receiptTo = message.fromAddress;
    const mail::Outcome sent = client.send(message);
    ASSERT_TRUE(sent.ok()) << sent.text.toStdString();
    client.disconnect();

    ASSERT_EQ(server.messageCount(), 1);
    const QJsonObject envelope = server.envelope(1);
    EXPECT_TRUE(envelope[QStringLiteral("tls")].toBool());
    EXPECT_TRUE(envelope[QStringLiteral("auth")].toBool());
    EXPECT_EQ(envelope[QStringLiteral("from")].toString(), message.fromAddress);
    const QByteArray eml = server.message(1);
    EXPECT_EQ(headerValue(eml, "Subject"), message.subject);
    EXPECT_EQ(headerValue(eml, "From"), QStringLiteral("Loja São João <loja@exemplo.com.br>"));
    EXPECT_EQ(headerValue(eml, "Disposition-Notification-To"), QStringLiteral("<loja@exemplo.com.br>"));
    // Splitting at the line feed leaves the CR on each piece, so 78 allows 77 characters of text.
    for (const QByteArray& line : eml.split('\n'))
        EXPECT_LE(line.size(), 78) << line.constData();

    // The parts: the body text and the attachment, both intact.
    const QByteArray textBase64 = eml.mid(eml.indexOf("text/plain"));
    // Skips the part's own headers up to the empty line and its four bytes. The base64 alphabet
    // has no hyphen, so the first "--" after that is the boundary; the line breaks go before
    // decoding.
    const QByteArray textPart = textBase64.mid(textBase64.indexOf("\r\n\r\n") + 4);
    const QByteArray text = QByteArray::fromBase64(textPart.left(textPart.indexOf("--")).replace("\r\n", ""));
    EXPECT_EQ(text, QByteArray("Olá!\r\n.linha com ponto\r\nFim"));
    const qsizetype disposition = eml.indexOf("Content-Disposition: attachment");
    ASSERT_GE(disposition, 0);
    // A name outside ASCII travels percent-encoded as UTF-8: the letter ç is the two bytes C3 A7.
    EXPECT_TRUE(eml.mid(disposition, 200).contains("filename*=UTF-8''or%C3%A7amento.txt"));
    const QByteArray afterHead = eml.mid(eml.indexOf("\r\n\r\n", disposition) + 4);
    const QByteArray encoded = afterHead.left(afterHead.indexOf("--")).replace("\r\n", "");
    EXPECT_EQ(QByteArray::fromBase64(encoded), content);
}

TEST_F(MailTest, LoginRefusedUnreachableAndUnreadableAttachment)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    mail::SmtpClient client;
    const mail::Outcome denied = client.connect(login(server, QStringLiteral("errada")));
    EXPECT_EQ(denied.failure, mail::Failure::AuthorizationDenied);
    // The error text may be shown to a user, so it must not repeat the password that was tried.
    EXPECT_FALSE(denied.text.contains(QStringLiteral("errada")));
    EXPECT_FALSE(client.isConnected());

    const mail::Outcome unreachable =
        client.connect({LoopbackMailServer::deadServer(), QStringLiteral("loja"), QStringLiteral("segredo"), true});
    EXPECT_EQ(unreachable.failure, mail::Failure::Unreachable);
    // The .invalid domain is reserved and never resolves, so a failed name lookup gives the same
    // result as a closed port.
    const mail::Outcome unknownHost = client.connect({QStringLiteral("servidor.invalid"), QString(), QString(), false});
    EXPECT_EQ(unknownHost.failure, mail::Failure::Unreachable);

    {
        // The same client object connects after three failures in a row, so a failed attempt must
        // leave it usable.
        const mail::Outcome c = client.connect(login(server));
        ASSERT_TRUE(c.ok()) << int(c.failure) << c.text.toStdString();
    }
    mail::Message message{QStringLiteral("loja@x.com"),
                          {},
                          {QStringLiteral("a@x.com")},
                          QStringLiteral("s"),
                          QStringLiteral("b"),
                          QStringLiteral("/nao/existe/anexo.pdf"),
                          {}};
    // An attachment that cannot be read is thrown as an exception, not returned as an outcome, and
    // the server must not have stored a partial message.
    EXPECT_THROW(client.send(message), mail::ComposeError);
    EXPECT_EQ(server.messageCount(), 0);
}

TEST_F(MailTest, NoPasswordMeansNoLoginButStillEncrypted)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    mail::SmtpClient client;
    // User and password are filled in, but the last field is false: it alone must keep the client
    // from logging in, while TLS stays on.
    ASSERT_TRUE(client.connect({server.smtp(), QStringLiteral("loja"), QStringLiteral("segredo"), false}).ok());
    mail::Message message{QStringLiteral("loja@x.com"),
                          {},
                          {QStringLiteral("a@x.com")},
                          QStringLiteral("s"),
                          QStringLiteral("b"),
                          {},
                          {}};
    ASSERT_TRUE(client.send(message).ok());
    EXPECT_TRUE(server.envelope(1)[QStringLiteral("tls")].toBool());
    EXPECT_FALSE(server.envelope(1)[QStringLiteral("auth")].toBool());
}

TEST_F(MailTest, RefusedAddressLeavesTheConnectionForTheNext)
{
    LoopbackMailServer server({QStringLiteral("--refuse"), QStringLiteral("ninguem@x.com")});
    ASSERT_TRUE(server.started());
    mail::SmtpClient client;
    {
        const mail::Outcome c = client.connect(login(server));
        ASSERT_TRUE(c.ok()) << int(c.failure) << c.text.toStdString();
    }
    mail::Message message{
        QStringLiteral("loja@x.com"), QStringLiteral("Loja"), {}, QStringLiteral("s"), QStringLiteral("b"), {}, {}};
    message.to = {QStringLiteral("ninguem@x.com")};
    // The refusal comes back as an outcome with the server's reply unchanged, so the caller can
    // tell a bad address from a lost connection.
    const mail::Outcome refused = client.send(message);
    EXPECT_EQ(refused.failure, mail::Failure::AddressRefused);
    EXPECT_EQ(refused.text, QStringLiteral("550 Sorry, no mailbox here by that name. (#5.1.1)"));
    message.to = {QStringLiteral("alguem@x.com")};
    // No connect in between: the session must have been left ready for a new message after the
    // refusal.
    EXPECT_TRUE(client.send(message).ok());
    // The refused message was not stored, so the accepted one is number 1.
    ASSERT_EQ(server.messageCount(), 1);
    EXPECT_EQ(server.envelope(1)[QStringLiteral("to")].toArray().at(0).toString(), QStringLiteral("alguem@x.com"));
}

TEST_F(MailTest, HeaderInjectionIsNeutralised)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    mail::SmtpClient client;
    {
        const mail::Outcome c = client.connect(login(server));
        ASSERT_TRUE(c.ok()) << int(c.failure) << c.text.toStdString();
    }
    mail::Message message;
    // Sender address, sender name, recipient and subject each carry a line break followed by a
    // header. Written out as they stand, these would become headers of their own, and the subject
    // would even end the header section.
    message.fromAddress = QStringLiteral("loja@x.com\r\nBcc: espiao@mal.com");
    message.fromName = QStringLiteral("Loja\r\nCc: outro@mal.com");
    message.to = {QStringLiteral("a@x.com\r\nX-Injetado: 1")};
    message.subject = QStringLiteral("Oi\r\nBcc: espiao@mal.com\r\n\r\ncorpo falso");
    message.body = QStringLiteral("corpo");
    const mail::Outcome sent = client.send(message);
    // The server may take or refuse the joined-up address; what matters is
    // that no header was added.
    if (sent.ok()) {
        const QByteArray eml = server.message(1);
        const QList<QByteArray> names = headerNames(eml);
        EXPECT_FALSE(names.contains("Bcc"));
        EXPECT_FALSE(names.contains("Cc"));
        EXPECT_FALSE(names.contains("X-Injetado"));
        // Just the line breaks are removed and the rest stays as text, so "Oi", CR LF, "Bcc:"
        // becomes "OiBcc:" within the subject.
        EXPECT_EQ(headerValue(eml, "Subject"), QStringLiteral("OiBcc: espiao@mal.comcorpo falso"));
    }
    // Composes the message directly as well, so the headers are checked even when the server
    // refused the address above.
    const QByteArray composed = mail::composeMessage(message);
    const QList<QByteArray> names = headerNames(composed);
    EXPECT_FALSE(names.contains("Bcc"));
    EXPECT_FALSE(names.contains("Cc"));
    EXPECT_FALSE(names.contains("X-Injetado"));
}

TEST_F(MailTest, Pop3LoginOverTls)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    EXPECT_TRUE(mail::pop3Login(server.pop3(), QStringLiteral("loja"), QStringLiteral("segredo")).ok());
    EXPECT_EQ(mail::pop3Login(server.pop3(), QStringLiteral("loja"), QStringLiteral("errada")).failure,
              mail::Failure::AuthorizationDenied);
    EXPECT_EQ(mail::pop3Login(LoopbackMailServer::deadServer(), QStringLiteral("loja"), QStringLiteral("x")).failure,
              mail::Failure::Unreachable);
    // Two lines for three attempts: the one to the dead port never reached this server. Both that
    // did were made over TLS, the denied one included.
    EXPECT_EQ(server.pop3Log(), QByteArray("loja tls ok\nloja tls denied\n"));
}

TEST(MailPasswordBox, SealsWithTheOwnerOnlyKey)
{
    QTemporaryDir home;
    // Points the configuration folder at a temporary directory, so the keys made here do not touch
    // the user's own. It has to be set before the first sealing, which creates the key file.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    const QString sealed = mail::sealPassword(QStringLiteral("sênha secreta"), QStringLiteral("qn_mail_test"));
    EXPECT_TRUE(mail::isSealedPassword(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("secreta")));
    EXPECT_LE(sealed.size(), 512);
    // Sealing the same password twice gives different text, so two sealed values cannot be
    // compared to see whether the passwords match.
    EXPECT_NE(sealed, mail::sealPassword(QStringLiteral("sênha secreta"), QStringLiteral("qn_mail_test")));
    EXPECT_EQ(mail::openPassword(sealed, QStringLiteral("qn_mail_test")), QStringLiteral("sênha secreta"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(home.filePath(QStringLiteral("qn_mail_test/secrets.ini"))).constData(), &info),
              0);
    // The mask keeps the nine permission bits: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Old rows in the clear read unchanged; another installation's box does not open (an
    // empty password sealed here does).
    EXPECT_EQ(mail::openPassword(QStringLiteral("antiga"), QStringLiteral("qn_mail_test")), QStringLiteral("antiga"));
    // No value at all means the box could not be opened, which callers must keep apart from an
    // empty password, a valid result in the check that follows.
    EXPECT_EQ(mail::openPassword(sealed, QStringLiteral("qn_mail_other")), std::nullopt);
    EXPECT_EQ(mail::openPassword(mail::sealPassword(QString(), QStringLiteral("qn_mail_test")),
                                 QStringLiteral("qn_mail_test")),
              QString());
    // Another terminal opens it once it holds the same key line in its secrets file.
    const QString key = QString::fromLatin1(mail::kPasswordKeyName);
    // Copies the key from one installation's secrets to the other's. The box that gave nothing
    // above now opens, so the key is what ties it to an installation.
    base::Secrets(QStringLiteral("qn_mail_other"))
        .setValue(key, base::Secrets(QStringLiteral("qn_mail_test")).value(key));
    EXPECT_EQ(mail::openPassword(sealed, QStringLiteral("qn_mail_other")), QStringLiteral("sênha secreta"));
    // The variable belongs to the whole process, and the directory it names is deleted when this
    // test ends.
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
