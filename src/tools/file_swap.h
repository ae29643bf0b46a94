#pragma once
// Renames that replace the database file: either the new file is in place and
// the old one kept aside, or everything is as it was.

#include <QString>

namespace tools {

// One rename (replacing `to` when it exists). False with *error on failure.
bool renameFile(const QString& from, const QString& to, QString* error = nullptr);

// Puts newFile in the place of file, keeping file's previous content as keptAs
// (an older keptAs is replaced). When the second rename fails the first is
// undone, so file is still the working file.
bool swapIn(const QString& file, const QString& newFile, const QString& keptAs, QString* error = nullptr);

// Test seam: while one lives, the given rename (1 = the first one made after
// it was created) fails as a full or read-only disk would make it fail.
class ScopedRenameFault {
public:
    explicit ScopedRenameFault(int failingCall);
    ~ScopedRenameFault();
    ScopedRenameFault(const ScopedRenameFault&) = delete;
    ScopedRenameFault& operator=(const ScopedRenameFault&) = delete;
};

} // namespace tools
