#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace base::detail {

// The lines of an ini file and the edits of the profile functions on them.
// Lines that are neither a section header nor a "key=value" entry (comments,
// blank lines, stray text) are kept untouched.
class IniDocument {
public:
    static IniDocument parse(const QByteArray& bytes);
    QByteArray serialize() const; // cp1252, the file's own line ending

    std::optional<QString> value(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const;
    QStringList sections() const;

    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);
    bool addSection(const QString& section); // false when it already exists

private:
    struct Range {
        qsizetype header; // index of the "[section]" line
        qsizetype end; // one past the last line of the section
    };
    std::optional<Range> findSection(const QString& section) const;
    std::optional<qsizetype> findKey(const Range& range, const QString& key) const;
    void appendSection(const QString& section);

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
};

} // namespace base::detail
