#pragma once

#include <QString>

namespace base {

// Secrets of the installation (database password, mail keys) kept out of the
// settings files: an ini file readable by its owner only (0600), in
// $XDG_CONFIG_HOME (default ~/.config)/<storeName>/secrets.ini. The file is
// created with that mode before anything is written into it. Never log or show
// what comes out of here.
class Secrets {
public:
    static constexpr const char* DatabaseUser = "ISC_USER";
    static constexpr const char* DatabasePassword = "ISC_PASSWORD";

    explicit Secrets(const QString& storeName = QStringLiteral("quiranova"));

    static QString storePath(const QString& storeName = QStringLiteral("quiranova"));
    const QString& path() const { return m_path; }

    // The stored value; for ISC_USER and ISC_PASSWORD the environment variable
    // of that name when the file holds none; else defaultValue.
    QString value(const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& key) const;
    bool setValue(const QString& key, const QString& value);
    bool remove(const QString& key);

    QString databaseUser() const { return value(QString::fromLatin1(DatabaseUser)); }
    QString databasePassword() const { return value(QString::fromLatin1(DatabasePassword)); }

private:
    bool ensurePrivateFile() const;
    QString m_path;
};

} // namespace base
