#pragma once

#include <QString>
#include <QStringList>

namespace base {

// The marker of a file built under a name of its own and moved into place
// when complete (a new database); while it is built the database engine
// holds a lock on it.
inline constexpr const char* kBuildTempMarker = ".criando-";

// Removes what killed runs of our programs left behind: the write helper's
// temporary files and half-built databases in each folder given (not its
// subfolders) that no live writer holds, and the private temporary folders of processes that are gone (page
// pictures of an interrupted PDF export, for one). Only files and folders of
// the current user are touched. Returns how many entries were removed.
int sweepStaleTemporaries(const QStringList& folders);
// Only the files in the folders given.
int sweepStaleFiles(const QStringList& folders);

} // namespace base
