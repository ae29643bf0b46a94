/*
 * Builds a complete mail message as bytes: headers, a base64 text part and, when there is an
 * attachment, a multipart/mixed wrapper around both. composeMessage drives the helpers; names,
 * addresses and the subject pass through stripLineBreaks on their way into a header, so their text
 * cannot start another one. The body goes through toCrlf and then base64Lines, while the
 * attachment's bytes are encoded unchanged. Message-ID and boundary come from new UUIDs, so
 * composing the same message twice gives different bytes.
 */
#include "platform/mail/mime.h"

#include "platform/mail/address.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace mail {
namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// Accepts 0x20 to 0x7e; a tab or other control character counts as not plain, and an empty text as
// plain.
bool isPlainAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Leaves room for a CRLF after each line: 200 encoded characters make lines of 76, 76 and 48,
    // and 200 + 4 + 2 = 206 bytes.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrlf;
    return out;
}

QByteArray toCrlf(const QString& text)
{
    QString normal = text;
    // CRLF pairs must go first, or the next step would turn each into two breaks. "a\r\nb\rc"
    // becomes three lines.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.toUtf8().replace("\n", kCrlf);
}

// Attachment file name parameter: RFC 2231 for names that are not plain ASCII.
QByteArray fileNameParameter(const QString& name)
{
    const QString clean = stripLineBreaks(name);
    // A quote or backslash would need escaping inside the quoted form, so such names are
    // percent-encoded too. "ação.pdf" becomes "a%C3%A7%C3%A3o.pdf".
    if (isPlainAscii(clean) && !clean.contains(QLatin1Char('"')) && !clean.contains(QLatin1Char('\\')))
        return "filename=\"" + clean.toLatin1() + '"';
    return "filename*=UTF-8''" + clean.toUtf8().toPercentEncoding();
}

} // namespace

QByteArray encodeHeaderText(const QString& text)
{
    const QString clean = stripLineBreaks(text);
    if (isPlainAscii(clean))
        return clean.toLatin1();
    // Encoded words of at most 75 characters; a character's bytes never split.
    QByteArray out;
    QByteArray chunk;
    // Closes the current word. The CRLF and space fold the header, and readers drop the space
    // between neighbouring encoded words, so the text joins up without a gap.
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QString one(clean.at(i));
        // Both halves of a surrogate pair are converted together; alone, neither gives valid
        // UTF-8.
        if (clean.at(i).isHighSurrogate() && i + 1 < clean.size())
            one += clean.at(++i);
        const QByteArray bytes = one.toUtf8();
        // 39 bytes make 52 base64 characters, 64 with the 12 of the markers and 73 after "Subject:
        // ". With 38 bytes waiting, a two-byte "é" starts a new word.
        if (chunk.size() + bytes.size() > 39) // words short enough for "Subject: " in 78 columns
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray formatMailbox(const QString& name, const QString& address)
{
    const QByteArray addr = stripLineBreaks(address).trimmed().toLatin1();
    const QString cleanName = stripLineBreaks(name).trimmed();
    if (cleanName.isEmpty())
        return "<" + addr + ">";
    if (isPlainAscii(cleanName)) {
        QByteArray quoted = cleanName.toLatin1();
        // Backslashes are doubled first; in the other order, those added before quotes would be
        // doubled as well.
        quoted.replace("\\", "\\\\").replace("\"", "\\\"");
        return "\"" + quoted + "\" <" + addr + ">";
    }
    // Encoded words stay outside quotes, because readers do not decode them inside a quoted
    // string.
    return encodeHeaderText(cleanName) + " <" + addr + ">";
}

QByteArray composeMessage(const Message& message, const QDateTime& date)
{
    QByteArray head;
    head += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCrlf;
    head += "From: " + formatMailbox(message.fromName, message.fromAddress) + kCrlf;
    QList<QByteArray> recipients;
    for (const QString& to : message.to)
        recipients << formatMailbox({}, to);
    // Each recipient after the first goes on a folded line, whose leading space marks it as a
    // continuation of the header.
    head += "To: " + recipients.join(",\r\n ") + kCrlf;
    head += "Subject: " + encodeHeaderText(message.subject) + kCrlf;
    if (!message.receiptTo.trimmed().isEmpty())
        head += "Disposition-Notification-To: " + formatMailbox({}, message.receiptTo) + kCrlf;
    const QByteArray domain = stripLineBreaks(message.fromAddress).section(QLatin1Char('@'), 1).trimmed().toLatin1();
    head += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@"
        + (domain.isEmpty() ? QByteArray("localhost") : domain) + ">" + kCrlf;
    head += "MIME-Version: 1.0" + kCrlf;

    // Begins with its own headers, so it fits both straight after head and after a boundary line.
    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8" + kCrlf + "Content-Transfer-Encoding: base64"
        + kCrlf + kCrlf + base64Lines(toCrlf(message.body));
    if (message.attachmentPath.isEmpty())
        return head + textPart;

    QFile file(message.attachmentPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ComposeError(QStringLiteral("Não foi possível ler o anexo %1: %2")
                               .arg(message.attachmentPath, file.errorString())
                               .toStdString());
    const QByteArray content = file.readAll();
    const QString fileName = QFileInfo(message.attachmentPath).fileName();
    const QByteArray mimeType = QMimeDatabase().mimeTypeForFileNameAndData(fileName, content).name().toLatin1();
    // The '_' does not occur in base64, so no line of encoded content can be mistaken for the
    // boundary.
    const QByteArray boundary = "=_qn_" + QUuid::createUuid().toByteArray(QUuid::Id128);

    QByteArray out = head;
    out += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"" + kCrlf + kCrlf;
    out += "--" + boundary + kCrlf + textPart;
    out += "--" + boundary + kCrlf;
    out += "Content-Type: " + (mimeType.isEmpty() ? QByteArray("application/octet-stream") : mimeType) + kCrlf;
    out += "Content-Transfer-Encoding: base64" + kCrlf;
    out += "Content-Disposition: attachment; " + fileNameParameter(fileName) + kCrlf + kCrlf;
    out += base64Lines(content);
    // The trailing "--" marks the end of the last part.
    out += "--" + boundary + "--" + kCrlf;
    return out;
}

} // namespace mail
