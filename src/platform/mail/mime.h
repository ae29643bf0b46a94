#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace mail {

struct Message {
    QString fromAddress;
    QString fromName;
    QStringList to;
    QString subject;
    QString body; // plain text
    QString attachmentPath; // empty: no attachment
    QString receiptTo; // empty: no read receipt asked
};

// The message could not be put together (attachment unreadable).
class ComposeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A header value as RFC 2047 encoded words when it is not plain ASCII; line
// breaks are stripped first.
QByteArray encodeHeaderText(const QString& text);
// "Name <address>" for a From/To header.
QByteArray formatMailbox(const QString& name, const QString& address);

// The whole message (headers and MIME body, CRLF lines) ready for DATA.
// throws ComposeError
QByteArray composeMessage(const Message& message, const QDateTime& date = QDateTime::currentDateTime());

} // namespace mail
