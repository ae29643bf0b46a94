#pragma once
// What every data-aware widget offers: its data source and field.

#include <QString>

#include "platform/ui/field_link.h"

class QWidget;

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
    void initLink(QWidget* owner, std::function<void()> refresh)
    {
        owner_ = owner;
        link_ = new FieldLink(owner, std::move(refresh));
    }
    // A typed text the field cannot take: tell the user, show the field again
    // and keep the focus in it to be corrected.
    void reportRejected(const QString& text);

private:
    QWidget* owner_ = nullptr;
    FieldLink* link_ = nullptr;
};

} // namespace ui
