#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace db {

class ClientDataSet;
namespace expr {
struct Node;
}

// A maintained aggregate of a client dataset: SUM, COUNT, MIN, MAX or AVG over a
// field or an arithmetic expression of fields, e.g. "SUM(QTD*PRECO)". It covers
// the rows that the filter lets through (every row, all packets included) and
// follows inserts, edits and deletes once they are posted. Null values are
// skipped; with no value at all the aggregate is null.
class Aggregate {
public:
    QString name() const { return name_; }
    QString expression() const { return expression_; }
    QVariant value() const; // double for SUM/AVG, qlonglong for COUNT, the field's value for MIN/MAX
    bool isNull() const { return !value().isValid(); }
    double asFloat() const { return value().toDouble(); }
    QString displayText() const; // through the display format; empty when null
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    bool isActive() const { return active_; }
    void setActive(bool on);

    ~Aggregate();

private:
    friend class ClientDataSet;
    Aggregate(ClientDataSet* dataSet, const QString& name, const QString& expression);
    void invalidate() { valid_ = false; }
    QVariant compute() const;

    ClientDataSet* dataSet_;
    QString name_;
    QString expression_;
    QString displayFormat_;
    bool active_ = true;
    enum class Function { Sum, Count, Min, Max, Avg } function_ = Function::Sum;
    std::unique_ptr<expr::Node> argument_;
    mutable bool valid_ = false;
    mutable QVariant cached_;
};

} // namespace db
