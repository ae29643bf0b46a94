#include "platform/base/stale_temporaries.h"

#include "platform/base/paths.h"
#include "platform/base/safe_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace base {
namespace {

// A folder made before the liveness lock existed, or in the instant between
// its creation and the lock, is left alone until it is this old.
constexpr qint64 kUnlockedFolderAgeSeconds = 3600;

bool ownedByUs(const QFileInfo& info)
{
    return info.ownerId() == ::geteuid();
}

// True when nobody holds the file's lock: its writer or owner has ended.
bool unheld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

int sweepWriteTemporaries(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList patterns = {QStringLiteral("*%1*").arg(QLatin1String(kSafeWriteTempMarker)),
                                  QStringLiteral("*%1*").arg(QLatin1String(kBuildTempMarker))};
    for (const QFileInfo& info : dir.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (info.isSymLink() || !ownedByUs(info) || !unheld(info.filePath()))
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

int sweepPrivateTempFolders()
{
    const QString own = privateTempDir(); // also takes this process's lock
    int removed = 0;
    const QDir tmp(QDir::tempPath());
    for (const QFileInfo& info : tmp.entryInfoList({QStringLiteral("quiranova-*")}, QDir::Dirs | QDir::Hidden)) {
        if (info.isSymLink() || !ownedByUs(info) || info.filePath() == own)
            continue;
        const QString lock = info.filePath() + u'/' + QLatin1String(kPrivateTempLockName);
        const bool stale = QFileInfo::exists(lock)
            ? unheld(lock)
            : info.lastModified().secsTo(QDateTime::currentDateTime()) > kUnlockedFolderAgeSeconds;
        if (stale && QDir(info.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace

int sweepStaleFiles(const QStringList& folders)
{
    int removed = 0;
    for (const QString& folder : folders)
        removed += sweepWriteTemporaries(folder);
    return removed;
}

int sweepStaleTemporaries(const QStringList& folders)
{
    return sweepStaleFiles(folders) + sweepPrivateTempFolders();
}

} // namespace base
