#pragma once

#include <QString>

namespace shell {

// The folder of the database file named by the connection's database
// parameter. Standalone: the path up to and including its last separator.
// With a server (caminhoServidor not empty) the database is named
// "\\server\C:\folders\FILE" or "server:path": the server-local folder,
// without a closing separator, whatever the server's name.
QString pastaBanco(const QString& database, const QString& caminhoServidor);

} // namespace shell
