#include "support/test_temp.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStorageInfo>
#include <QString>

namespace qn::test {

void useTestTempFolder()
{
    const QString folder = qEnvironmentVariable("QN_TEST_TMPDIR");
    if (folder.isEmpty())
        return;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return;
    // A small one (a container's 64 MB /dev/shm) would fill up with the
    // databases of the processes side by side: the disk is slower but safe.
    constexpr qint64 kRoom = qint64(1) << 30;
    if (QStorageInfo(folder).bytesAvailable() < kRoom)
        return;
    qputenv("TMPDIR", folder.toLocal8Bit());
}

} // namespace qn::test
