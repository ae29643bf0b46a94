#pragma once
// What a report needs from its data: a forward walk with one step back (to
// print a group footer with the values of the group's last row), field
// values by name, and a way to put the position back after printing.

#include <QString>
#include <QVariant>

namespace report {

class DataSource {
public:
    virtual ~DataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0; // past the last row (or no rows)
    virtual int recordNumber() const = 0; // 1-based position of the current row
    virtual bool hasField(const QString& field) const = 0;
    virtual QVariant value(const QString& field) const = 0; // null QVariant = NULL
    // The field as the data shows it (its display format); default: value as text.
    virtual QString displayText(const QString& field) const;

    // Position to restore after the report walked the data.
    virtual QVariant bookmark() const = 0;
    virtual void gotoBookmark(const QVariant& bookmark) = 0;

    bool isEmpty(); // moves to the first row

protected:
    // A report names a field with or without its dataset ("Q.NOME" or "NOME").
    static QString bareFieldName(const QString& field);
};

} // namespace report
