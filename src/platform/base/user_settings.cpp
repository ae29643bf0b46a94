/*
 * Maps a registry-style key to a section of an ini file and its values to entries in that section.
 * The constructor normalizes the key path once, and all later calls use that section name. Each
 * call opens its own IniFile, so no settings are cached here. Writes and createKey make the
 * store's folder first; reads and deletions don't.
 */
#include "platform/base/user_settings.h"

#include "platform/base/ini_file.h"
#include "platform/base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace base {
namespace {

// "\\Control Panel\\NMR6" and "Control Panel/NMR6" name the same key.
QString normalizedKeyPath(QString keyPath)
{
    // For example, "//Control Panel///NMR6/" becomes "Control Panel\NMR6".
    keyPath.replace(u'/', u'\\');
    // One pass is not enough for longer runs: three backslashes become two, and only the next pass
    // leaves one.
    while (keyPath.contains(QLatin1String("\\\\")))
        keyPath.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    while (keyPath.startsWith(u'\\'))
        keyPath.remove(0, 1);
    while (keyPath.endsWith(u'\\'))
        keyPath.chop(1);
    return keyPath;
}

bool ensureStoreFolder(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (QDir(folder).exists())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // Only a folder made here is restricted to its owner. The result isn't checked, so a folder
    // whose permissions could not be set still counts as ready.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

} // namespace

UserSettings::UserSettings(const QString& keyPath, const QString& storeName)
    : m_section(normalizedKeyPath(keyPath)), m_file(storePath(storeName))
{}

QString UserSettings::storePath(const QString& storeName)
{
    return userConfigFolder(storeName) + QStringLiteral("/registry.ini");
}

bool UserSettings::keyExists() const
{
    return IniFile(m_file).sectionExists(m_section);
}

bool UserSettings::createKey()
{
    return ensureStoreFolder(m_file) && IniFile(m_file).ensureSection(m_section);
}

bool UserSettings::valueExists(const QString& name) const
{
    return IniFile(m_file).valueExists(m_section, name);
}

QString UserSettings::readString(const QString& name, const QString& defaultValue) const
{
    return IniFile(m_file).readString(m_section, name, defaultValue);
}

int UserSettings::readInteger(const QString& name, int defaultValue) const
{
    return IniFile(m_file).readInteger(m_section, name, defaultValue);
}

bool UserSettings::readBool(const QString& name, bool defaultValue) const
{
    return IniFile(m_file).readBool(m_section, name, defaultValue);
}

bool UserSettings::writeString(const QString& name, const QString& value)
{
    return ensureStoreFolder(m_file) && IniFile(m_file).writeString(m_section, name, value);
}

// Stored as decimal text through writeString, which also sees to the folder.
bool UserSettings::writeInteger(const QString& name, int value)
{
    return writeString(name, QString::number(value));
}

bool UserSettings::writeBool(const QString& name, bool value)
{
    // Booleans are stored as "1" and "0", not as words.
    return writeString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool UserSettings::deleteValue(const QString& name)
{
    return IniFile(m_file).deleteKey(m_section, name);
}

} // namespace base
