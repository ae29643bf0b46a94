#pragma once
// What every data-aware widget offers: its data source and field.

#include <QString>

#include "platform/ui/field_link.h"

namespace ui {

class DataAware {
public:
    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    QString dataField() const { return link_->dataField(); }
    void setDataField(const QString& name) { link_->setDataField(name); }
    void bind(DataSource* source, const QString& fieldName)
    {
        link_->setDataField(fieldName);
        link_->setDataSource(source);
    }
    db::Field* field() const { return link_->field(); }
    FieldLink& link() const { return *link_; }

protected:
    void initLink(QObject* owner, std::function<void()> refresh) { link_ = new FieldLink(owner, std::move(refresh)); }
    // A typed text the field cannot take: tell the user and show the field again.
    void reportRejected(const QString& text);

private:
    FieldLink* link_ = nullptr;
};

} // namespace ui
