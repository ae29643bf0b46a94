#pragma once

#include <QString>

namespace base {

// An exclusive advisory lock (flock) on a folder, held while the object lives.
// Writers that read, change and write back a shared file in that folder take
// it, so two windows or two programs never lose each other's changes. Locks
// are per open of the folder: two objects in one process exclude each other
// too. When the folder cannot be opened nothing is locked (the write that
// follows fails on its own).
class ScopedFolderLock {
public:
    explicit ScopedFolderLock(const QString& folder);
    ~ScopedFolderLock();
    ScopedFolderLock(const ScopedFolderLock&) = delete;
    ScopedFolderLock& operator=(const ScopedFolderLock&) = delete;

    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace base
