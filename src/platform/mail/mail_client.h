#pragma once

#include "platform/mail/mime.h"

#include <QString>

namespace mail {

// How a connection, login or send ended. The kinds are what the windows tell
// apart: a server out of reach, a login refused, an address the server does
// not take (the other addresses go on) and anything else.
enum class Failure { None, Unreachable, AuthorizationDenied, AddressRefused, Other };

struct Outcome {
    Failure failure = Failure::None;
    QString text; // the server's reply or the library's error text; never a password
    bool ok() const { return failure == Failure::None; }
};

// Settings shared by every connection of the run.
struct Transport {
    QString caFile; // certificate authorities to trust; empty: the system's
    int connectTimeoutMs = 0; // 0: the library's default
};
Transport& transport();

// One SMTP account login. server: "host" or "host:port" (25 by default; 465
// means TLS from the start). With authenticate, the login is sent and the
// connection must be encrypted (STARTTLS); without it STARTTLS is still used
// when the server offers it. Certificates are always verified.
struct SmtpLogin {
    QString server;
    QString user;
    QString password;
    bool authenticate = false;
};

// Logs into a POP3 server ("host[:port]", 110 by default, 995 = TLS from the
// start) and leaves; encryption is required since the password goes along.
Outcome pop3Login(const QString& server, const QString& user, const QString& password, int connectTimeoutMs = 0);

// An SMTP connection kept open between messages.
class SmtpClient {
public:
    SmtpClient();
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Connects and logs in.
    Outcome connect(const SmtpLogin& login, int connectTimeoutMs = 0);
    // Sends one message on the open connection (reconnecting when the server
    // dropped it). throws ComposeError when the message cannot be put together.
    Outcome send(const Message& message);
    void disconnect();
    bool isConnected() const;

private:
    struct Private;
    Private* d;
};

} // namespace mail
