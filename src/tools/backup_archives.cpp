/*
 * Builds the two backup archives and puts copies of files into target folders. The database goes
 * through a backup and a restore in a temporary folder, which is deleted on leaving, also after an
 * exception. Writing the zip is the last step of both builders. copyIntoFolder reports failure by
 * its result instead.
 */
#include "tools/backup_archives.h"

#include "platform/archive/zip_archive.h"
#include "platform/base/paths.h"
#include "platform/db/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace tools {

void makeDatabaseArchive(const db::ConnectionParams& params, const QString& databaseFile, const QString& zipPath)
{
    QTemporaryDir work(base::privateTempDir() + QStringLiteral("/backup-XXXXXX"));
    if (!work.isValid())
        throw archive::Error("Não foi possível criar a pasta temporária do backup.");
    const QString backupFile = work.filePath(QStringLiteral("CONTROLE.FBK"));
    const QString copy = work.filePath(QString::fromLatin1(kDatabaseEntry));
    db::backupDatabase(params, databaseFile, backupFile);
    db::restoreDatabase(params, backupFile, copy);
    // Only the restored copy is packed; dropping the backup first frees its space while the
    // archive is written.
    QFile::remove(backupFile);
    archive::createZip(zipPath, {copy});
}

void makeImagesArchive(const QString& imagesFolder, const QString& zipPath)
{
    QStringList files;
    const QDir dir(imagesFolder);
    if (dir.exists()) {
        // Subfolders are not entered; sorting by name keeps the entry order steady.
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            files << info.absoluteFilePath();
    }
    archive::createZip(zipPath, files);
}

bool copyIntoFolder(const QString& file, const QString& folder, const QString& name)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The temporary file sits in the target folder, so the rename stays within one file system and
    // replaces an old copy in one step. Until then, each early return deletes it.
    QTemporaryFile out(QDir(folder).filePath(name + QStringLiteral(".qntmp-XXXXXX")));
    if (!out.open())
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const qint64 n = in.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer.data(), n) != n)
            return false;
    }
    // flush hands Qt's buffer to the system and fsync waits for the disk; renaming earlier could
    // leave the final name on incomplete data after a crash.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return false;
    out.close();
    if (out.error() != QFileDevice::NoError)
        return false;
    if (::rename(QFile::encodeName(out.fileName()).constData(),
                 QFile::encodeName(QDir(folder).filePath(name)).constData())
        != 0)
        return false;
    out.setAutoRemove(false);
    return true;
}

} // namespace tools
