/*
 * Works on side files until the last step: backup, restore and validation leave the working file
 * in place, and only then does swapIn exchange it. The db calls report failure by exception and
 * swapIn by its return value, which gives two failure exits; both remove the backup and the
 * rebuilt copy.
 */
#include "tools/maintenance.h"

#include "platform/db/services.h"
#include "tools/file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tools {

bool rebuildDatabase(const db::ConnectionParams& params, const QString& databaseFile, QString* error)
{
    const QDir folder = QFileInfo(databaseFile).absoluteDir();
    const QString backup = folder.filePath(QStringLiteral("CONTROLE.FBK"));
    const QString rebuilt = folder.filePath(QStringLiteral("CONTROLE_BK.FDB"));
    const QString old = folder.filePath(QStringLiteral("CONTROLE_OLD.FDB"));
    if (!QFileInfo(databaseFile).isFile()) {
        if (error)
            *error = databaseFile;
        return false;
    }
    QFile::remove(old);
    QFile::remove(rebuilt);
    QFile::remove(backup);
    try {
        db::backupDatabase(params, databaseFile, backup);
        db::restoreDatabase(params, backup, rebuilt, true);
        db::validateApart(params, rebuilt);
    } catch (const std::exception& e) {
        QFile::remove(rebuilt);
        QFile::remove(backup);
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    // The order of the tests matters: swapIn may run only when the restore has really left a file
    // to put in place.
    if (!QFileInfo(rebuilt).isFile() || !swapIn(databaseFile, rebuilt, old, error)) {
        QFile::remove(rebuilt);
        QFile::remove(backup);
        return false;
    }
    QFile::remove(backup);
    return true;
}

} // namespace tools
