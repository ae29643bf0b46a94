/*
 * Replaces a file by way of a temporary in the same folder. The overload taking bytes wraps them
 * in a producer and calls the other one, which resolves a symbolic link, creates and locks the
 * temporary, sets its mode and hands the producer a TempFileDevice. That device gathers the bytes
 * and passes them to writeAll, which also plays out an injected fault. Then come the file flush,
 * the close, the rename and the folder flush, in that order. The fault is one global guarded by a
 * mutex, so it applies to the whole process.
 */
#include "platform/base/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <optional>

namespace base {
namespace {

struct Fault {
    QString folder;
    qint64 bytesBeforeFailure = 0;
    int errorNumber = ENOSPC;
};

std::mutex faultMutex;
std::optional<Fault> activeFault;

// Returns a copy, so a write that has begun keeps its fault even if the ScopedWriteFault ends
// meanwhile.
std::optional<Fault> faultFor(const QString& path)
{
    std::lock_guard lock(faultMutex);
    if (!activeFault)
        return std::nullopt;
    // The added slash keeps the match to whole folder names: "/tmp/a" covers "/tmp/a/x" but not
    // "/tmp/ab/x".
    if (!activeFault->folder.isEmpty()
        && !QDir::cleanPath(path).startsWith(QDir::cleanPath(activeFault->folder) + u'/'))
        return std::nullopt;
    return activeFault;
}

QString systemError(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// The umask cannot be read without changing it; the kernel shows it here.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The value is octal: "0022" reads as 022, which turns 0666 into 0644 in modeFor.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(value);
            }
        }
    }
    return 022;
}

// An explicit mode wins, then the mode of the file being replaced, then the default for a new
// file. The mask 07777 drops the file type bits that stat returns along with the permissions.
mode_t modeFor(const QByteArray& target, int requested)
{
    if (requested >= 0)
        return static_cast<mode_t>(requested);
    struct stat info {};
    if (::stat(target.constData(), &info) == 0)
        return info.st_mode & 07777;
    return 0666 & ~currentUmask();
}

// Writes everything or reports the errno of the failure; `written` counts the
// bytes of the file so far (a fault's limit is over the whole file).
int writeAll(int fd, const char* data, qint64 left, qint64& written, const std::optional<Fault>& fault)
{
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is simply repeated.
    while (left > 0) {
        size_t chunk = static_cast<size_t>(left);
        if (fault) {
            // With a limit of 10 and 25 bytes to write, the first pass writes 10 and the second
            // returns the fault's error. A file of exactly 10 bytes still succeeds, because
            // nothing is left to write.
            if (written >= fault->bytesBeforeFailure)
                return fault->errorNumber;
            chunk = static_cast<size_t>(std::min<qint64>(left, fault->bytesBeforeFailure - written));
        }
        const ssize_t n = ::write(fd, data, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // Without this, a write that makes no progress would loop forever.
        if (n == 0)
            return EIO;
        data += n;
        left -= n;
        written += n;
    }
    return 0;
}

// Makes the rename itself durable, since the new name is an entry of the folder. It is best
// effort: the file is already in place by then, so a failure here isn't reported.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary file as a device for a producer. Writes are gathered (a PDF
// writer sends many small pieces); the first failed write is kept and every
// later one refused.
class TempFileDevice : public QIODevice {
public:
    TempFileDevice(int fd, std::optional<Fault> fault) : fd_(fd), fault_(std::move(fault))
    {
        // Unbuffered, so QIODevice keeps no second buffer that finish() would not see.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Writes what is gathered; the errno of the first failure, or 0.
    int finish()
    {
        writeGathered();
        return failure_;
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Accepting bytes only means they were gathered; their failure may show on a later write or
    // not until finish().
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failure_ != 0)
            return -1;
        gathered_.append(data, size);
        if (gathered_.size() >= kGather)
            writeGathered();
        return failure_ == 0 ? size : -1;
    }

private:
    static constexpr qint64 kGather = 256 * 1024;
    void writeGathered()
    {
        // After a failure the gathered bytes are dropped, so nothing more reaches the file and the
        // first errno stays.
        if (failure_ == 0 && !gathered_.isEmpty())
            failure_ = writeAll(fd_, gathered_.constData(), gathered_.size(), written_, fault_);
        gathered_.clear();
    }
    int fd_;
    std::optional<Fault> fault_;
    QByteArray gathered_;
    qint64 written_ = 0;
    int failure_ = 0;
};

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error, const SafeWriteOptions& options)
{
    return writeFileSafely(
        path,
        [&bytes](QIODevice& out, QString*) {
            // The result can be ignored here: the device remembers a failure and finish() reports
            // it.
            out.write(bytes);
            return true;
        },
        error, options);
}

bool writeFileSafely(const QString& path, const std::function<bool(QIODevice& out, QString* why)>& produce,
                     QString* error, const SafeWriteOptions& options)
{
    QString target = path;
    const QFileInfo info(path);
    // The temporary must lie beside the real file, not beside the link, because rename() neither
    // crosses file systems nor follows a link at the destination.
    if (info.isSymLink())
        target = info.symLinkTarget();
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray targetName = QFile::encodeName(target);

    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };

    QByteArray tempName = targetName + kSafeWriteTempMarker + "XXXXXX";
    // mkostemp fills in the X's in place, so tempName holds the real name from here on. The file
    // starts readable by its owner only.
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(systemError(errno));
    // Held until the file is renamed or removed: the start-up sweep leaves
    // alone any temporary a live writer still holds.
    ::flock(fd, LOCK_EX | LOCK_NB);

    // Takes the error number by value, so close() and unlink() cannot overwrite the errno being
    // reported.
    auto abandon = [&](int errorNumber) {
        ::close(fd);
        ::unlink(tempName.constData());
        return fail(systemError(errorNumber));
    };

    if (::fchmod(fd, modeFor(targetName, options.mode)) != 0)
        return abandon(errno);
    {
        TempFileDevice out(fd, faultFor(target));
        QString why;
        const bool produced = produce(out, &why);
        // The device's error is checked before the producer's answer: a producer that gave up
        // because a write failed is reported with the system's reason, not its own.
        if (const int failed = out.finish())
            return abandon(failed);
        if (!produced) {
            ::close(fd);
            ::unlink(tempName.constData());
            return fail(why);
        }
    }
    // Must come before the rename, or a crash could leave the final name on a file whose contents
    // never reached the disk.
    if (options.sync && ::fsync(fd) != 0)
        return abandon(errno);
    // The descriptor is gone after close() even when it fails, so abandon(), which closes again,
    // cannot be used from here on.
    if (::close(fd) != 0) {
        const int failed = errno;
        ::unlink(tempName.constData());
        return fail(systemError(failed));
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const int failed = errno;
        ::unlink(tempName.constData());
        return fail(systemError(failed));
    }
    if (options.sync)
        syncFolder(QFile::encodeName(folder));
    return true;
}

// One fault is active at a time: a new one replaces the earlier, and the destructor clears
// whichever is set.
ScopedWriteFault::ScopedWriteFault(const QString& folder, qint64 bytesBeforeFailure, int errorNumber)
{
    std::lock_guard lock(faultMutex);
    activeFault = Fault{folder, bytesBeforeFailure, errorNumber};
}

ScopedWriteFault::~ScopedWriteFault()
{
    std::lock_guard lock(faultMutex);
    activeFault.reset();
}

} // namespace base
