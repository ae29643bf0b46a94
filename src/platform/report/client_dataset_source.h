#pragma once
// A db::ClientDataSet as report data, as it stands: its filter, sort and
// rows; its position is put back after the report walked it.

#include "platform/report/data_source.h"

namespace db {
class ClientDataSet;
class Field;
} // namespace db

namespace report {

class ClientDataSetSource : public DataSource {
public:
    explicit ClientDataSetSource(db::ClientDataSet& dataSet);

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordNumber() const override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QString displayText(const QString& field) const override;
    QVariant bookmark() const override;
    void gotoBookmark(const QVariant& bookmark) override;

    db::ClientDataSet& dataSet() const { return dataSet_; }

private:
    const db::Field* fieldOf(const QString& field) const;

    db::ClientDataSet& dataSet_;
    bool pastEnd_ = false; // stepped beyond the last row
};

} // namespace report
