#pragma once
// The tie between one data-aware widget and one field of its data source:
// finds the field, tells the widget when to show it again, and writes the
// widget's value back (starting the edit first).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/ui/data_source.h"

namespace ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    // refresh shows the field's current value in the widget.
    FieldLink(QObject* owner, std::function<void()> refresh);

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    QString dataField() const { return fieldName_; }
    void setDataField(const QString& name);

    // nullptr when unbound, the dataset is closed or has no such field.
    db::Field* field() const;
    bool hasRecord() const; // bound, open and positioned on a row
    // The field may take a value from the widget now or after an edit starts.
    bool canModify() const;

    // Starts the edit when needed and stores the value; false (and nothing
    // stored) when the dataset cannot edit or the value does not fit the field.
    bool write(const QVariant& value);
    bool writeText(const QString& text);
    QString lastError() const { return lastError_; }

    void refreshNow();

private:
    bool store(const std::function<void(db::Field&)>& set);

    QPointer<DataSource> source_;
    QString fieldName_;
    std::function<void()> refresh_;
    QMetaObject::Connection recordConnection_;
    QString lastError_;
    bool writing_ = false;
};

} // namespace ui
