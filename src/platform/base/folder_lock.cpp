/*
 * Opens the folder itself and holds an exclusive flock on that descriptor until the destructor;
 * the constructor blocks until the lock is granted.
 */
#include "platform/base/folder_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace base {

ScopedFolderLock::ScopedFolderLock(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    int result;
    // A signal can interrupt the wait, which is then begun again.
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

ScopedFolderLock::~ScopedFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

} // namespace base
