/*
 * Binds a widget to a field by name and looks the field up again on each use, so no field pointer
 * is kept between calls. Record changes in the source call refresh_, except while store() is
 * writing. write and writeText differ only in the setter they pass to store(), which does the
 * checks, starts the edit and catches failures.
 */
#include "platform/ui/field_link.h"

#include <exception>

namespace ui {

FieldLink::FieldLink(QObject* owner, std::function<void()> refresh) : QObject(owner), refresh_(std::move(refresh)) {}

void FieldLink::setDataSource(DataSource* source)
{
    // Without this, the former source would go on refreshing the widget.
    disconnect(recordConnection_);
    source_ = source;
    if (source)
        recordConnection_ = connect(source, &DataSource::recordChanged, this, [this] {
            if (!writing_)
                refresh_(); // the widget already shows what it wrote
        });
    // Runs for a null source too, so the widget can drop what it showed from the old one.
    refresh_();
}

void FieldLink::setDataField(const QString& name)
{
    fieldName_ = name;
    refresh_();
}

db::Field* FieldLink::field() const
{
    if (!source_ || !source_->isActive() || fieldName_.isEmpty())
        return nullptr;
    return source_->dataSet()->findField(fieldName_);
}

bool FieldLink::hasRecord() const
{
    return field() && source_->dataSet()->currentRow() >= 0;
}

bool FieldLink::canModify() const
{
    db::Field* f = field();
    if (!f || f->isReadOnly() || f->kind() == db::FieldKind::Calculated)
        return false;
    const db::ClientDataSet* ds = source_->dataSet();
    if (ds->isReadOnly())
        return false;
    const db::DataSetState s = ds->state();
    // A dataset that is only browsing still qualifies if its source starts edits by itself.
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert || source_->autoEdit();
}

bool FieldLink::store(const std::function<void(db::Field&)>& set)
{
    // After a false result, an empty text means no exception was caught: the write was refused
    // before the setter ran.
    lastError_.clear();
    if (!canModify())
        return false;
    // Starting the edit and storing both signal a record change; the widget
    // already shows the value, so it is not refreshed meanwhile.
    writing_ = true;
    bool ok = false;
    try {
        if (source_->edit()) {
            // Looked up again because starting the edit runs other code first.
            if (db::Field* f = field()) {
                set(*f);
                ok = true;
            }
        }
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
    }
    // Reached after a caught exception as well; left true, the flag would stop all later
    // refreshes.
    writing_ = false;
    return ok;
}

bool FieldLink::write(const QVariant& value)
{
    return store([&value](db::Field& f) { f.setValue(value); });
}

bool FieldLink::writeText(const QString& text)
{
    return store([&text](db::Field& f) { f.setAsString(text); });
}

void FieldLink::refreshNow()
{
    refresh_();
}

} // namespace ui
