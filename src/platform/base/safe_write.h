#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <functional>

class QIODevice;

namespace base {

struct SafeWriteOptions {
    // fsync the file and its folder before reporting success: settings and
    // documents the user keeps. Scratch files may skip it.
    bool sync = true;
    // Permission bits of the new file; -1 keeps those of the file replaced, or
    // the usual ones (0666 less the umask) for a new file.
    int mode = -1;
};

// Writes a whole file so that it is either replaced completely or left as it
// was: the bytes go to a temporary file in the same folder ("<name>.qntmp-XXXXXX"),
// every write is checked, the file is flushed and closed, and only then renamed
// over the original. On any failure the temporary is removed, the original is
// untouched, false is returned and *error says why. A symbolic link is followed:
// the file it names is replaced, the link stays.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     const SafeWriteOptions& options = {});

// The same, for a file too large to hold in memory: `produce` writes it into
// the device (the temporary file) piece by piece and returns false, with *why
// set, when it cannot finish. A failed write into the device counts as a failure
// of the whole, as does a producer that gives up.
bool writeFileSafely(const QString& path, const std::function<bool(QIODevice& out, QString* why)>& produce,
                     QString* error = nullptr, const SafeWriteOptions& options = {});

// The marker in the name of the helper's temporary files; a file carrying it
// that no writer holds any more is left over from a killed write.
inline constexpr const char* kSafeWriteTempMarker = ".qntmp-";

// Test seam: while one lives, the helper's writes to files under `folder`
// (every file when empty) fail with errorNumber once bytesBeforeFailure bytes
// went through, the way a full disk fails.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(const QString& folder = {}, qint64 bytesBeforeFailure = 0, int errorNumber = ENOSPC);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

} // namespace base
