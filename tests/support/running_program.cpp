/*
 * Looks through /proc for a process with an argument that resolves to the same file as path.
 */
#include "support/running_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qn::test {

bool runningProgram(const QString& path)
{
    const QFileInfo program(path);
    const QString wanted = program.canonicalFilePath();
    const QByteArray name = QFile::encodeName(program.fileName());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A process may end between the listing and this open; it is then skipped like the entries
        // that are not processes.
        QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (!pid.front().isDigit() || !cmdline.open(QIODevice::ReadOnly))
            continue;
        // Arguments are separated by NUL bytes. The name test is cheap and spares most arguments
        // the file system lookup that resolves links.
        for (const QByteArray& argument : cmdline.readAll().split('\0'))
            if (argument.endsWith(name) && QFileInfo(QFile::decodeName(argument)).canonicalFilePath() == wanted)
                return true;
    }
    return false;
}

} // namespace qn::test
