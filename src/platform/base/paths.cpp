/*
 * Turns paths written the Windows way into real ones and finds the folders the program works with.
 * resolvePath walks a path component by component, asking findEntry how each one is spelled on
 * disk, and ensureFolder builds on its result. The program, settings and data folders come from
 * environment variables first, with a fallback when those are not usable. Only privateTempDir
 * keeps state, one folder for the life of the process.
 */
#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <memory>

namespace base {
namespace {

QStringList componentsOf(QString path)
{
    path.replace(u'\\', u'/');
    // Skipping empty parts removes doubled separators but also the leading one, so callers have to
    // test isAbsolute on the original path.
    return path.split(u'/', Qt::SkipEmptyParts);
}

bool isAbsolute(const QString& path)
{
    return path.startsWith(u'/') || path.startsWith(u'\\');
}

// The entry of `folder` named `name` in any letter case; an exact match wins.
QString findEntry(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // Checked first so that when "Dados" and "DADOS" both exist, the one asked for is used.
    // Without an exact match, the first fitting entry in name order is taken.
    if (dir.exists(name))
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

QString joinPath(const QString& folder, const QString& name)
{
    // The root already ends with a separator; adding another would give "//DADOS".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("QUIRANOVA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QFileInfo(home).absoluteFilePath());
    // The executable's folder is known only once an application object exists; before that the
    // current folder stands in.
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QDir::currentPath());
}

QString resolvePath(const QString& path)
{
    return resolvePath(programFolder(), path);
}

QString resolvePath(const QString& folder, const QString& path)
{
    QString current = isAbsolute(path) ? QStringLiteral("/") : QDir::cleanPath(folder);
    // Once a component is missing nothing below it can exist, so the disk is no longer searched.
    // If /srv holds only "DADOS", resolving "dados\x\y.txt" from /srv gives "/srv/DADOS/x/y.txt".
    bool found = true;
    for (const QString& component : componentsOf(path)) {
        if (component == QLatin1String(".")) {
            continue;
        }
        if (component == QLatin1String("..")) {
            // Stepping up can lead from a missing folder back to an existing one, so existence is
            // tested again and letter-case matching resumes. At the root, ".." stays at the root.
            current = QFileInfo(current).path();
            found = QFileInfo::exists(current);
            continue;
        }
        QString entry = found ? findEntry(current, component) : QString();
        if (entry.isEmpty()) {
            found = false; // the rest does not exist: keep it as written
            entry = component;
        }
        current = joinPath(current, entry);
    }
    return current;
}

QString ensureFolder(const QString& path)
{
    const QString resolved = resolvePath(path);
    if (!QDir().mkpath(resolved))
        return {};
    return resolved;
}

QString plainFileName(const QString& typedName)
{
    QString name = typedName;
    name.replace(u'\\', u'/');
    name = name.mid(name.lastIndexOf(u'/') + 1);
    QString clean;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean += c;
    clean = clean.trimmed();
    // Tested after control characters and outer blanks are gone, since removing them can leave
    // "..": a name typed as " .. " is refused here too.
    if (clean == QLatin1String(".") || clean == QLatin1String(".."))
        return {};
    return clean;
}

QString userConfigFolder(const QString& storeName)
{
    QString root = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored, as it would make the folder depend on where the program was
    // started.
    if (root.isEmpty() || !QDir::isAbsolutePath(root))
        root = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(root) + u'/' + storeName;
}

QString userDataFolder(const QString& storeName)
{
    QString root = qEnvironmentVariable("XDG_DATA_HOME");
    if (root.isEmpty() || !QDir::isAbsolutePath(root))
        root = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(root) + u'/' + storeName;
}

QString privateTempDir()
{
    // Made on first use and removed when the process ends; QTemporaryDir
    // creates it readable by its owner only.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quiranova-XXXXXX"));
        if (made->isValid()) {
            // Kept open (and locked) until the process ends.
            const QByteArray lock = QFile::encodeName(made->filePath(QLatin1String(kPrivateTempLockName)));
            // The descriptor is left open on purpose, because closing it would release the lock.
            // Close-on-exec keeps programs started from here from holding the lock after this
            // process has ended.
            const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd >= 0)
                ::flock(fd, LOCK_EX | LOCK_NB);
        }
        return made;
    }();
    // The folder is tried once; after a failure each later call returns the empty string too.
    return dir->isValid() ? dir->path() : QString();
}

} // namespace base
