#pragma once

#include <QString>
#include <QStringList>

namespace mail {

// CR and LF removed: a subject, name or address can never start a header line.
QString stripLineBreaks(const QString& text);

// The addresses of a list written with ',' or ';' between them, trimmed,
// without line breaks; empty entries dropped.
QStringList splitAddresses(const QString& list);

// A server written as "host" or "host:port".
struct ServerAddress {
    QString host;
    int port = 0;
};
ServerAddress parseServer(const QString& text, int defaultPort);

} // namespace mail
