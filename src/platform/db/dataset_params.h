#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

// A :NAME parameter of a client dataset's statement.
class Param {
public:
    explicit Param(const QString& name) : name_(name) {}
    QString name() const { return name_; }
    QVariant value() const { return value_; }
    bool isNull() const { return !value_.isValid() || value_.isNull(); }
    void setValue(const QVariant& v) { value_ = v; }
    void setAsString(const QString& v) { value_ = v; }
    void setAsInteger(qint64 v) { value_ = QVariant::fromValue(v); }
    void setAsFloat(double v) { value_ = v; }
    void setAsDate(const QDate& v) { value_ = v; }
    void setAsDateTime(const QDateTime& v) { value_ = v; }
    void clear() { value_ = QVariant(); }

private:
    QString name_;
    QVariant value_;
};

// The parameters of a statement, found in its text (outside string literals and
// comments). Names are case-insensitive. Setting a new statement keeps the
// values of the names it still uses.
class Params {
public:
    // throws DataSetError for a name the statement does not have
    Param& paramByName(const QString& name);
    const Param& paramByName(const QString& name) const;
    Param* findParam(const QString& name);
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    int count() const { return int(params_.size()); }
    Param& at(int i) { return params_[size_t(i)]; }
    const Param& at(int i) const { return params_[size_t(i)]; }
    void clearValues();

    // Rebuilds the list from a statement's text.
    void assignFromSql(const QString& sql);
    // Names of :NAME markers in a statement, in order, each once.
    static QStringList namesInSql(const QString& sql);

private:
    static QStringList parseNames(const QString& sql);
    int indexOf(const QString& name) const;
    std::vector<Param> params_;
};

} // namespace db
