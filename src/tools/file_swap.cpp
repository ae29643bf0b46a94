/*
 * Replaces a file by two renames and takes the first one back when the second fails; a
 * process-wide counter can make a chosen rename fail on purpose.
 */
#include "tools/file_swap.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tools {

namespace {
int faultAt = 0; // 0: no fault
int renameCalls = 0;
} // namespace

ScopedRenameFault::ScopedRenameFault(int failingCall)
{
    faultAt = failingCall;
    renameCalls = 0;
}

ScopedRenameFault::~ScopedRenameFault()
{
    faultAt = 0;
    renameCalls = 0;
}

bool renameFile(const QString& from, const QString& to, QString* error)
{
    int result = 0;
    // The counter moves only while a fault is armed. With faultAt 2 the first rename really
    // happens and the second reports EIO without touching the disk.
    if (faultAt > 0 && ++renameCalls == faultAt) {
        errno = EIO;
        result = -1;
    } else {
        result = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    }
    if (result != 0 && error)
        *error = QStringLiteral("%1 -> %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(errno)));
    return result == 0;
}

bool swapIn(const QString& file, const QString& newFile, const QString& keptAs, QString* error)
{
    if (!renameFile(file, keptAs, error))
        return false;
    if (renameFile(newFile, file, error))
        return true;
    QString undoError;
    // The error of the second rename is kept and this one is added below it, because file's old
    // content is then still under keptAs.
    if (!renameFile(keptAs, file, &undoError) && error)
        *error += QStringLiteral("\n") + undoError;
    return false;
}

} // namespace tools
