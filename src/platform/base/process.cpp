#include "platform/base/process.h"

#include "platform/base/paths.h"

#include <QFileInfo>
#include <QProcess>

namespace base {

bool startCompanion(const QString& programName, const QStringList& arguments) {
    const QString program = resolvePath(plainFileName(programName));
    const QFileInfo info(program);
    if (plainFileName(programName).isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(program, arguments, programFolder());
}

}  // namespace base
