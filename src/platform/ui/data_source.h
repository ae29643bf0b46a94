#pragma once
// Binds data-aware widgets to a client dataset. Widgets refresh when the
// current record moves or its values change; typing in a widget puts the
// dataset in edit state (an empty dataset gets a new row), which runs the
// dataset's after-edit callbacks.

#include <QObject>
#include <QPointer>

#include "platform/db/client_dataset.h"

namespace ui {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(db::ClientDataSet* dataSet = nullptr, QObject* parent = nullptr);

    db::ClientDataSet* dataSet() const { return dataSet_; }
    void setDataSet(db::ClientDataSet* dataSet);

    bool isActive() const { return dataSet_ && dataSet_->isActive(); }
    db::DataSetState state() const;

    // Typing in a bound widget starts the edit by itself (on by default); off,
    // the widgets refuse typing unless the dataset is already editing.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    // Puts the dataset in edit state when browsing (insert when it has no row).
    // False when that is not possible (inactive, read-only, autoEdit off).
    bool edit();

signals:
    // The current record moved, was reloaded, or one of its values changed.
    void recordChanged();
    void stateChanged(db::DataSetState state);
    void dataSetChanged();

private:
    QPointer<db::ClientDataSet> dataSet_;
    QList<QMetaObject::Connection> connections_;
    bool autoEdit_ = true;
};

} // namespace ui
