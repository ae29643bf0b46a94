#pragma once

#include <QString>

namespace base {

// The per-user registry key of a program, kept as one section of an ini store:
// $XDG_CONFIG_HOME (default ~/.config)/<storeName>/registry.ini. The key path
// ("SOFTWARE\\Control Panel\\QNOVA_F") is the section name; value names keep
// their spelling and are found regardless of case, like registry names.
class UserSettings {
public:
    explicit UserSettings(const QString& keyPath, const QString& storeName = QStringLiteral("quiranova"));

    static QString storePath(const QString& storeName = QStringLiteral("quiranova"));
    const QString& keyPath() const { return m_section; }

    bool keyExists() const;
    bool createKey(); // opening a key "creating it when missing"

    bool valueExists(const QString& name) const;
    QString readString(const QString& name, const QString& defaultValue = {}) const;
    int readInteger(const QString& name, int defaultValue = 0) const;
    bool readBool(const QString& name, bool defaultValue = false) const;

    bool writeString(const QString& name, const QString& value);
    bool writeInteger(const QString& name, int value);
    bool writeBool(const QString& name, bool value);
    bool deleteValue(const QString& name);

private:
    QString m_section;
    QString m_file;
};

} // namespace base
