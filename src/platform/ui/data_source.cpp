/*
 * Relays one dataset's signals as the few that bound widgets listen to, and starts edits for them.
 * Moves, reloads, value changes and state changes all end in recordChanged, so a widget needs one
 * refresh path. The dataset is not owned: the QPointer reads null once it is destroyed.
 */
#include "platform/ui/data_source.h"

namespace ui {

DataSource::DataSource(db::ClientDataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(db::ClientDataSet* dataSet)
{
    // The old dataset must be cut off first, or it would go on driving the widgets.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataSet_ = dataSet;
    if (dataSet) {
        auto record = [this] { emit recordChanged(); };
        connections_ << connect(dataSet, &db::ClientDataSet::dataReset, this, record)
                     << connect(dataSet, &db::ClientDataSet::currentRowChanged, this, record)
                     << connect(dataSet, &db::ClientDataSet::fieldChanged, this, record)
                     << connect(dataSet, &db::ClientDataSet::rowsRemoved, this, record)
                     << connect(dataSet, &db::ClientDataSet::rowChanged, this,
                                [this](int row) {
                                    // A change to row 7 while row 3 is current is not passed on.
                                    if (dataSet_ && row == dataSet_->currentRow())
                                        emit recordChanged();
                                })
                     << connect(dataSet, &db::ClientDataSet::stateChanged, this,
                                [this](db::DataSetState s) {
                                    emit stateChanged(s);
                                    emit recordChanged(); // a cancel brings old values back
                                })
                     << connect(dataSet, &QObject::destroyed, this, [this] { emit dataSetChanged(); });
    }
    emit dataSetChanged();
    emit recordChanged();
}

db::DataSetState DataSource::state() const
{
    return dataSet_ ? dataSet_->state() : db::DataSetState::Inactive;
}

bool DataSource::edit()
{
    if (!isActive() || dataSet_->isReadOnly())
        return false;
    const db::DataSetState s = dataSet_->state();
    // An edit already running counts as success even with autoEdit off, which only stops a new one
    // from starting.
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert)
        return true;
    if (!autoEdit_)
        return false;
    if (dataSet_->isEmpty())
        dataSet_->append();
    else
        dataSet_->edit();
    return true;
}

} // namespace ui
