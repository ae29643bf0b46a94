#pragma once
// Zip archives of plain files stored under their bare names. Every name read
// from an archive is checked before anything is written: no entry may leave
// the folder it is extracted into.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace archive {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    QString name;
    qint64 size = 0; // uncompressed, as the archive declares it
    bool isFolder = false;
};

// A plain file name: not empty, no folder part (neither '/' nor '\\'), no
// drive, not "." or "..".
bool isBareName(const QString& name);

// Extensions (upper case, no dot) stored without compression: already packed.
bool isStoredExtension(const QString& fileName);

// Creates (or replaces) zipPath holding the files under their bare names,
// compression level 9 except for the stored extensions. libzip writes a
// temporary file beside zipPath and renames it only when all went well, so a
// failure leaves any earlier archive as it was. Throws Error.
void createZip(const QString& zipPath, const QStringList& files);

// The entries of an archive. Throws Error when it cannot be read.
std::vector<Entry> listEntries(const QString& zipPath);

// Writes the entry's bytes to targetFile (created or truncated), checking
// every write, the size and the entry's CRC; flushed to disk before it
// returns. On failure the target is removed and Error thrown.
void extractEntry(const QString& zipPath, const QString& entryName, const QString& targetFile);

// Extracts every file entry into folder, overwriting files of the same name.
// All names are checked first: one that is not bare refuses the whole archive
// before anything is written. Each file goes to a temporary name and is
// renamed over its target only when complete. Returns the number of files.
int extractAll(const QString& zipPath, const QString& folder);

} // namespace archive
