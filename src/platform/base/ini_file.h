#pragma once

#include <QString>
#include <QStringList>

namespace base {

// An ini file with the semantics of the Windows profile functions: sections and
// keys are found regardless of letter case, values are returned raw (no quotes
// removed, commas kept, no escapes), and a write keeps every other line of the
// file (comments, blank lines, unknown sections, order) as it was. Each write
// goes to disk at once, atomically. Reading accepts UTF-8 or cp1252; writing
// always produces cp1252, the code page the files were made in.
//
// The file is read again at every call, so several objects (or programs) on
// the same path always see each other's writes.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The value as a whole number; the default when missing or not a number
    // (decimal, or hexadecimal written "$1F" / "0x1F").
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any non-zero number is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Writes return false when the file cannot be written (folder missing,
    // no permission). A missing section is appended at the end of the file,
    // a missing key at the end of its section. Line breaks in a value are
    // replaced by blanks: they would otherwise add keys to the file.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value); // "1" / "0"

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const; // key names in file order
    QStringList readSections() const; // section names in file order
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);
    // Adds an empty section header when the section is missing.
    bool ensureSection(const QString& section);

private:
    QString m_path;
};

} // namespace base
