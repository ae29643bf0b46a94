#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

class Connection;
class SqlQuery;

// An executable procedure: EXECUTE PROCEDURE name(inputs) with its outputs.
// Inputs by name (as declared, case-insensitive) or by position (0-based);
// unset inputs are NULL. Parameter lists are read from the database once.
class StoredProc {
public:
    StoredProc(Connection& connection, const QString& name); // name is checked as an identifier
    ~StoredProc();
    StoredProc(const StoredProc&) = delete;
    StoredProc& operator=(const StoredProc&) = delete;

    QString name() const { return name_; }
    QStringList inputNames();
    QStringList outputNames();

    void setParam(const QString& name, const QVariant& value);
    void setParam(const QString& name, const Value& value);
    void setParam(int index, const QVariant& value);
    void setParam(int index, const Value& value);
    void clearParams();

    void execute(); // throws db::Error
    const Value& output(const QString& name) const;
    const Value& output(int index) const;

private:
    void describe();

    Connection& connection_;
    QString name_;
    QStringList inputs_;
    QStringList outputs_;
    bool described_ = false;
    std::unique_ptr<SqlQuery> query_;
};

} // namespace db
