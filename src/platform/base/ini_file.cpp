/*
 * Reads and writes single values and whole sections of an ini file on disk, leaving the parsing
 * and editing of its lines to IniDocument. Read methods load the file afresh and query the
 * resulting document. Write methods hand update() a small edit function, which runs between the
 * load and the write-back while the folder lock is held. Only the path is kept between calls.
 */
#include "platform/base/ini_file.h"

#include "platform/base/folder_lock.h"
#include "platform/base/format.h"
#include "platform/base/ini_document.h"
#include "platform/base/safe_write.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace base {
namespace {

detail::IniDocument load(const QString& path)
{
    // A file that cannot be opened counts as an empty document, so reads fall back to their
    // defaults.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return detail::IniDocument::parse(file.readAll());
}

// Loads, edits and writes back when the edit changed something. The folder
// lock keeps another writer of the same file (another window, another
// program) from reading between our read and our write.
bool update(const QString& path, const std::function<bool(detail::IniDocument&)>& edit)
{
    // Taken before the load and released on return, so the lock spans the read, the edit and the
    // write.
    const ScopedFolderLock lock(QFileInfo(path).absolutePath());
    detail::IniDocument doc = load(path);
    // An edit that changed nothing skips the write and still counts as success. Deleting a key
    // that is not there therefore returns true; false means that the write failed.
    if (!edit(doc))
        return true;
    return writeFileSafely(path, doc.serialize());
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return load(m_path).value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString text = readString(section, key).trimmed();
    // Rewrites "0x1F" as "$1F", the hexadecimal form passed on to strToIntDef. The size check
    // leaves a bare "0x" as it is, and a missing key arrives here as empty text.
    if (text.size() > 2 && text.startsWith(u'0') && (text.at(1) == u'x' || text.at(1) == u'X'))
        text = QLatin1Char('$') + text.mid(2);
    return strToIntDef(text, defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default travels as 1 or 0, so it also comes back for text that is not a number, such as
    // "yes".
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    return update(m_path, [&](detail::IniDocument& doc) {
        doc.setValue(section, key, value);
        // Reports a change even when the value was already the same, so each call writes the file.
        return true;
    });
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    return load(m_path).hasSection(section);
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return load(m_path).value(section, key).has_value();
}

QStringList IniFile::readSection(const QString& section) const
{
    return load(m_path).keys(section);
}

QStringList IniFile::readSections() const
{
    return load(m_path).sections();
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    return update(m_path, [&](detail::IniDocument& doc) { return doc.removeKey(section, key); });
}

bool IniFile::eraseSection(const QString& section)
{
    return update(m_path, [&](detail::IniDocument& doc) { return doc.removeSection(section); });
}

bool IniFile::ensureSection(const QString& section)
{
    return update(m_path, [&](detail::IniDocument& doc) { return doc.addSection(section); });
}

} // namespace base
