/*
 * Reads and writes secrets in one section of an owner-only ini file, opening the file anew in each
 * call instead of keeping its contents in memory. Reads fall back from the file to the environment
 * and then to the caller's default. Both changing methods go through ensurePrivateFile first, so
 * the mode is narrowed before any rewrite.
 */
#include "platform/base/secrets.h"

#include "platform/base/ini_file.h"
#include "platform/base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

const QString kSection = QStringLiteral("SECRETS");

bool isEnvironmentKey(const QString& key)
{
    return key == QLatin1String(Secrets::DatabaseUser) || key == QLatin1String(Secrets::DatabasePassword);
}

} // namespace

Secrets::Secrets(const QString& storeName) : m_path(storePath(storeName)) {}

QString Secrets::storePath(const QString& storeName)
{
    return userConfigFolder(storeName) + QStringLiteral("/secrets.ini");
}

QString Secrets::value(const QString& key, const QString& defaultValue) const
{
    IniFile file(m_path);
    if (file.valueExists(kSection, key))
        return file.readString(kSection, key);
    // A variable that is set but empty still counts, and its empty value is returned instead of
    // defaultValue.
    if (isEnvironmentKey(key) && qEnvironmentVariableIsSet(key.toLatin1().constData()))
        return qEnvironmentVariable(key.toLatin1().constData());
    return defaultValue;
}

// Looks at the file only, so it can be false while value() finds the key in the environment.
bool Secrets::contains(const QString& key) const
{
    return IniFile(m_path).valueExists(kSection, key);
}

bool Secrets::setValue(const QString& key, const QString& value)
{
    if (!ensurePrivateFile())
        return false;
    // The rewrite copies the existing file's mode to its temporary file, so
    // the secret is never readable by others, not even for a moment.
    IniFile file(m_path);
    // False can also mean that the value was written but the final chmod failed.
    return file.writeString(kSection, key, value)
        && ::chmod(QFile::encodeName(m_path).constData(), S_IRUSR | S_IWUSR) == 0;
}

bool Secrets::remove(const QString& key)
{
    // With no file there is nothing to remove, and none is created just for that.
    if (!QFileInfo::exists(m_path))
        return true;
    return ensurePrivateFile() && IniFile(m_path).deleteKey(kSection, key);
}

bool Secrets::ensurePrivateFile() const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // Only a folder made here gets mode 0700; one that already exists keeps its mode.
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            return false;
        ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    }
    const QByteArray name = QFile::encodeName(m_path);
    // No O_TRUNC, so existing secrets survive. The mode given here applies only when the file is
    // created, hence the fchmod below.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // An older file made with a wider mode is narrowed before it is rewritten.
    const bool narrowed = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return narrowed;
}

} // namespace base
