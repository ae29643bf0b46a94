/*
 * Starts other programs fully detached from this one and works out where helper programs lie.
 * startCompanion and openWithDesktop check their target and pass it to startDetachedClean, which
 * forks twice and lets the grandchild run execClean. That closes the inherited descriptors,
 * changes folder and replaces the process with the program. A pipe that closes on a successful
 * exec carries back the errno of a failed one, which is how the caller learns whether the program
 * started.
 */
#include "platform/base/process.h"

#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace base {

namespace {

// In the grandchild, between fork and exec: only async-signal-safe calls.
// `report` (close-on-exec) tells the parent the errno of a failed exec.
void closeFrom(int first)
{
    bool closed = false;
#ifdef __linux__
    closed = ::close_range(unsigned(first), UINT_MAX, 0) == 0;
#endif
    // Covers systems where close_range is absent or refused by closing one descriptor at a time,
    // up to 1024 when the system gives no limit.
    if (!closed) {
        const long limit = ::sysconf(_SC_OPEN_MAX);
        for (int fd = first; fd < (limit > 0 ? limit : 1024); ++fd)
            ::close(fd);
    }
}

[[noreturn]] void execClean(const char* program, char* const* argv, const char* folder, int report)
{
    // Moving the pipe to 3 lets everything from 4 up be closed in one sweep. dup2 does not copy
    // the close-on-exec flag, so it is set again below; otherwise the started program would hold
    // the pipe open and the parent's read would wait for it to end.
    if (::dup2(report, 3) < 0)
        ::_exit(127);
    closeFrom(4);
    ::fcntl(3, F_SETFD, FD_CLOEXEC);
    int error = 0;
    // A folder that cannot be entered is reported like a failed exec, and the program is not run.
    if (folder && ::chdir(folder) != 0)
        error = errno;
    if (error == 0) {
        ::execv(program, argv);
        error = errno;
    }
    (void)!::write(3, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool startDetachedClean(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return false;
    // Everything the children need is made before the fork.
    const QByteArray path = QFile::encodeName(found);
    const QByteArray folder = QFile::encodeName(workingFolder);
    std::vector<QByteArray> bytes{path};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // argv points into the buffers of `bytes`, so these pointers are taken only after the last
    // push_back, and `bytes` must live until the exec.
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int pipe[2];
    // Close-on-exec on both ends keeps a program started meanwhile by another thread from
    // inheriting the write end and holding up the read below.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return false;
    }
    if (child == 0) {
        // Double fork: the program is nobody's child here and leaves no zombie.
        ::setsid();
        ::close(pipe[0]);
        // The middle process leaves at once, with 1 if this fork failed, so the parent's waitpid
        // is short. _exit skips the exit handlers and static destructors copied from the parent.
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            execClean(path.constData(), argv.data(), folder.isEmpty() ? nullptr : folder.constData(), pipe[1]);
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(pipe[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        // End of file (0 bytes) means that exec closed the last write end; an errno arriving
        // instead means failure. The parent must have closed its own write end by now, or the read
        // would never end.
        got = ::read(pipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipe[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool startCompanion(const QString& programName, const QStringList& arguments)
{
    // Only the bare name counts, so "..\tool" is looked up as "tool" directly in the program
    // folder, in any letter case.
    const QString program = resolvePath(plainFileName(programName));
    const QFileInfo info(program);
    if (plainFileName(programName).isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    return startDetachedClean(program, arguments, programFolder());
}

QString helperProgram(const QString& name, const QString& builtPath)
{
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
    // A program beside the executable wins. The fallback path is returned without checking that it
    // exists.
    return QFileInfo(beside).isExecutable() ? beside : fromExecutableFolder(builtPath);
}

QString fromExecutableFolder(const QString& path)
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(path));
}

void closeInheritedDescriptors()
{
    // Keeps 0, 1 and 2, the standard streams.
    closeFrom(3);
}

bool openWithDesktop(const QString& path)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QFileInfo::exists(path))
        return false;
    // An absolute path starts with "/", so a file name beginning with "-" is not taken for an
    // option. True means that xdg-open started, not that the file was opened.
    return startDetachedClean(opener, {QFileInfo(path).absoluteFilePath()});
}

} // namespace base
