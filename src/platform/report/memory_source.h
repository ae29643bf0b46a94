#pragma once
// A plain in-memory table as a report data source (tests, small lists built
// in code). Rows are kept as given; fields are looked up case-insensitively.

#include "platform/report/data_source.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <utility>
#include <vector>

namespace report {

class MemorySource : public DataSource {
public:
    explicit MemorySource(QStringList fields = {});

    void setFields(const QStringList& fields);
    void addRow(const QVariantList& row); // one value per field, in field order
    void clear();
    int rowCount() const { return int(rows_.size()); }
    // Only rows for which the predicate holds are visited (nullptr: all rows).
    void setFilter(std::function<bool(const MemorySource&, int row)> filter);
    QVariant valueAt(int row, const QString& field) const;

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordNumber() const override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QVariant bookmark() const override;
    void gotoBookmark(const QVariant& bookmark) override;

    int currentRow() const { return row_; }

private:
    int column(const QString& field) const;
    int findColumn(const QString& field) const;
    bool accepted(int row) const;

    QStringList fields_;
    mutable std::vector<std::pair<QString, int>> columns_; // names asked for, and their columns
    std::vector<QVariantList> rows_;
    std::function<bool(const MemorySource&, int)> filter_;
    int row_ = 0;
};

} // namespace report
