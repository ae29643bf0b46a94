/*
 * Cleans the address and server text used by the mail code: line breaks go first, then a list is
 * cut at its separators and a server at its last colon.
 */
#include "platform/mail/address.h"

#include <QRegularExpression>

namespace mail {

QString stripLineBreaks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QStringList splitAddresses(const QString& list)
{
    QStringList out;
    const QStringList parts = stripLineBreaks(list).split(QRegularExpression(QStringLiteral("[,;]")));
    for (const QString& part : parts) {
        // Trimming comes before the emptiness test, so "a@x; ;b@y" gives two entries.
        const QString address = part.trimmed();
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

ServerAddress parseServer(const QString& text, int defaultPort)
{
    ServerAddress server{stripLineBreaks(text).trimmed(), defaultPort};
    const int colon = server.host.lastIndexOf(QLatin1Char(':'));
    // A colon at position 0 would leave no host. "mail:587" gives host "mail" and port 587;
    // "mail:0" keeps its whole text and defaultPort.
    if (colon > 0) {
        bool ok = false;
        const int port = server.host.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            server.port = port;
            server.host.truncate(colon);
        }
    }
    return server;
}

} // namespace mail
