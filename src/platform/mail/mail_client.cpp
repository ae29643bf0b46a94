/*
 * Logs into POP3 and SMTP servers and sends mail through libcurl, turning each result into an
 * Outcome. Both kinds of login go through setCommon, which hooks captureReply into curl's debug
 * trace so that outcomeOf can report the server's own refusal rather than curl's text. SmtpClient
 * keeps one curl handle from connect until release, and send reuses it with the URL, login and TLS
 * options set there, so connect must come first. The settings behind transport() are read while a
 * handle is set up; a later change reaches only later connections.
 */
#include "platform/mail/mail_client.h"

#include "platform/mail/address.h"

#include <QFile>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace mail {
namespace {

// call_once makes threads that arrive together wait until the single curl_global_init has
// finished, which has to happen before a handle is used.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ReplyCapture {
    QString lastReply; // the last refusal the server sent
};

// Keeps the last line the server sent; what the program sends (the login
// among it) is never looked at.
int captureReply(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type == CURLINFO_HEADER_IN) {
        // The data has no terminating zero, so size must bound the conversion.
        const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
        // The failing reply, not the goodbye that follows it.
        const int status = line.left(3).toInt();
        // toInt gives 0 for text that is not a number, so "+OK" lines are passed over. After "550
        // No such user", a closing "221 Bye" leaves the 550 line in place.
        if (status >= 400 || line.startsWith(QLatin1String("-ERR")))
            static_cast<ReplyCapture*>(user)->lastReply = line;
    }
    return 0;
}

// position counts the bytes already handed to curl and stays between 0 and data.size().
struct Upload {
    QByteArray data;
    qsizetype position = 0;
};

// Reporting the full byte count tells curl that everything was consumed; a smaller number would
// abort the transfer.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Hands over what is left or what fits, whichever is less. For 10000 bytes and a room of 4096 the
// calls return 4096, 4096 and 1808, then 0, which curl reads as the end of the data.
size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->position);
    const size_t n = left < room ? left : room;
    std::memcpy(buffer, upload->data.constData() + upload->position, n);
    upload->position += qsizetype(n);
    return n;
}

QByteArray urlFor(const char* plain, const char* tls, int tlsPort, const ServerAddress& server)
{
    const char* scheme = server.port == tlsPort ? tls : plain;
    QString host = server.host;
    if (host.contains(QLatin1Char(':'))) // IPv6 literal
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QByteArray(scheme) + "://" + host.toUtf8() + ":" + QByteArray::number(server.port);
}

// curl keeps only the pointers to capture and errorBuffer, so both must outlive the handle, its
// cleanup included.
void setCommon(CURL* curl, ReplyCapture* capture, char* errorBuffer, int connectTimeoutMs)
{
    const Transport& t = transport();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // curl calls the debug function only while VERBOSE is on; without it no server reply would be
    // captured.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, captureReply);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, capture);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to carry the name of the host being contacted.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(t.caFile).constData());
    // A positive argument wins over the shared setting; when neither is positive, curl's own
    // default stands.
    const int timeout = connectTimeoutMs > 0 ? connectTimeoutMs : t.connectTimeoutMs;
    if (timeout > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeout));
    // Counts in seconds and covers one whole perform, so the login and each later message have 300
    // seconds of their own.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
}

void setLogin(CURL* curl, const QString& user, const QString& password)
{
    // curl copies the strings: the buffers may go right after.
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.toUtf8().constData());
    QByteArray secret = password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    // Overwrites this UTF-8 copy before its memory is released; curl already holds its own.
    secret.fill('\0');
}

// Gives 0 when the first three characters are not a number, as with "-ERR".
int replyCode(const QString& reply)
{
    return reply.left(3).toInt();
}

// Sorts by curl's code first and looks at the server's reply afterwards. sending separates a
// message transfer from a login, because a timeout means an unreachable server only during a
// login; during a send it falls through to the reply or the error text.
Outcome outcomeOf(CURLcode code, const char* errorBuffer, const ReplyCapture& capture, bool sending)
{
    if (code == CURLE_OK)
        return {};
    // curl does not fill the buffer for every error, hence the general text for the code as a
    // fallback.
    QString detail = QString::fromUtf8(errorBuffer).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl_easy_strerror(code));
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return {Failure::Unreachable, detail};
    case CURLE_OPERATION_TIMEDOUT:
        if (!sending)
            return {Failure::Unreachable, detail};
        break;
    case CURLE_LOGIN_DENIED:
        return {Failure::AuthorizationDenied, capture.lastReply.isEmpty() ? detail : capture.lastReply};
    default:
        break;
    }
    const QString reply = capture.lastReply;
    if (sending && !reply.isEmpty()) {
        // A permanent refusal of the sender or the recipient concerns this
        // address only.
        const bool envelope =
            detail.startsWith(QLatin1String("RCPT failed")) || detail.startsWith(QLatin1String("MAIL failed"));
        // "RCPT failed" with the reply "550 No such user" gives AddressRefused, so the caller can
        // go on with other addresses; the same failure with "451 Try later" gives Other.
        const int status = replyCode(reply);
        if (envelope && status >= 550 && status <= 559)
            return {Failure::AddressRefused, reply};
        return {Failure::Other, reply};
    }
    return {Failure::Other, detail};
}

} // namespace

// Returns a reference to the one static object, so what a caller assigns here is what setCommon
// reads.
Transport& transport()
{
    static Transport t;
    return t;
}

Outcome pop3Login(const QString& server, const QString& user, const QString& password, int connectTimeoutMs)
{
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl)
        return {Failure::Other, QStringLiteral("out of memory")};
    ReplyCapture capture;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    setCommon(curl, &capture, errorBuffer, connectTimeoutMs);
    const QByteArray url = urlFor("pop3", "pop3s", 995, parseServer(server, 110)) + "/";
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // A connection that starts in plain text must switch to TLS or fail before the login is sent.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    setLogin(curl, user, password);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); // log in, list nothing
    const CURLcode code = curl_easy_perform(curl);
    const Outcome outcome = outcomeOf(code, errorBuffer, capture, false);
    curl_easy_cleanup(curl);
    return outcome;
}

// capture and errorBuffer sit beside the handle because curl points at them for as long as it
// exists. connected becomes true only after a successful connect and false again in release.
struct SmtpClient::Private {
    CURL* curl = nullptr;
    ReplyCapture capture;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray url;
    bool connected = false;

    // Can be called repeatedly: a null handle is skipped, and the pointer is cleared after
    // cleanup.
    void release()
    {
        if (curl)
            curl_easy_cleanup(curl); // says QUIT on an open connection
        curl = nullptr;
        connected = false;
    }
};

SmtpClient::SmtpClient() : d(new Private)
{
    globalInit();
}

SmtpClient::~SmtpClient()
{
    // Must precede the delete, since closing the connection can still call captureReply, which
    // writes into capture.
    d->release();
    delete d;
}

// Starts from a new handle, so no option of an earlier login remains. After a failure the handle
// is released again, and send then answers with an error instead of using it.
Outcome SmtpClient::connect(const SmtpLogin& login, int connectTimeoutMs)
{
    d->release();
    d->curl = curl_easy_init();
    if (!d->curl)
        return {Failure::Other, QStringLiteral("out of memory")};
    CURL* curl = d->curl;
    setCommon(curl, &d->capture, d->errorBuffer, connectTimeoutMs);
    d->url = urlFor("smtp", "smtps", 465, parseServer(login.server, 25));
    curl_easy_setopt(curl, CURLOPT_URL, d->url.constData());
    if (login.authenticate) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        setLogin(curl, login.user, login.password);
    } else {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }
    // Greeting, EHLO, STARTTLS, login and a NOOP; the connection stays for send().
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    // Without this a refusal from an earlier transfer could be reported for this one.
    d->capture.lastReply.clear();
    d->errorBuffer[0] = '\0';
    const Outcome outcome = outcomeOf(curl_easy_perform(curl), d->errorBuffer, d->capture, false);
    if (!outcome.ok()) {
        d->release();
        return outcome;
    }
    d->connected = true;
    return outcome;
}

Outcome SmtpClient::send(const Message& message)
{
    if (!d->curl)
        return {Failure::Other, QStringLiteral("Não conectado ao servidor SMTP")};
    // composeMessage may throw. Here nothing has been allocated for curl and no option changed, so
    // the open connection stays usable.
    Upload upload{composeMessage(message)};
    CURL* curl = d->curl;
    const QByteArray from = "<" + stripLineBreaks(message.fromAddress).trimmed().toUtf8() + ">";
    struct curl_slist* recipients = nullptr;
    // curl_slist_append copies the string, so the temporary may go; the list itself must last
    // until the transfer ends.
    for (const QString& to : message.to)
        recipients = curl_slist_append(recipients, ("<" + stripLineBreaks(to).trimmed().toUtf8() + ">").constData());
    // Removes the NOOP that connect left on the handle.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // Knowing the exact size, curl can announce it to servers that support the SIZE extension.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    d->capture.lastReply.clear();
    d->errorBuffer[0] = '\0';
    const CURLcode code = curl_easy_perform(curl);
    const Outcome outcome = outcomeOf(code, d->errorBuffer, d->capture, true);
    // The handle outlives this call but recipients and upload do not, so their pointers are taken
    // off it before they disappear.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    curl_slist_free_all(recipients);
    return outcome;
}

void SmtpClient::disconnect()
{
    d->release();
}

// Reports the result of the last connect or disconnect without asking the server; a failed send
// does not change it.
bool SmtpClient::isConnected() const
{
    return d->connected;
}

} // namespace mail
