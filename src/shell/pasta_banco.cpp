#include "shell/pasta_banco.h"

#include <algorithm>

namespace shell {

namespace {

int lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// The path as the server sees it.
QString serverLocalPath(const QString& database)
{
    const int colon = database.indexOf(u':');
    if (colon < 0)
        return database;
    if (database.startsWith(QStringLiteral("\\\\")) || database.startsWith(QStringLiteral("//")))
        return database.mid(std::max(0, colon - 1)); // from the drive letter
    // Firebird's "server:path"; a bare drive ("C:\...") is a local path already.
    if (colon == 1)
        return database;
    return database.mid(colon + 1);
}

} // namespace

QString pastaBanco(const QString& database, const QString& caminhoServidor)
{
    // Cut at the last separator: a folder whose name starts with "CONT" must
    // not end the path early.
    if (caminhoServidor.isEmpty())
        return database.left(lastSeparator(database) + 1);
    const QString local = serverLocalPath(database);
    const int cut = lastSeparator(local);
    return cut < 0 ? QString() : local.left(cut);
}

} // namespace shell
