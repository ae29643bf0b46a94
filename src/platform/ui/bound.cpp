#include "platform/ui/bound.h"

#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"

namespace ui {

DBEdit* boundEdit(QWidget* parent, DataSource* source, const QString& field, const EditLook& look)
{
    auto* edit = bound<DBEdit>(parent, source, field);
    if (look.upperCase)
        edit->setUpperCase(true);
    if (look.maxWidth > 0)
        edit->setMaximumWidth(look.maxWidth);
    if (look.maxLength > 0)
        edit->setMaxLength(look.maxLength);
    return edit;
}

DBComboBox* boundCombo(QWidget* parent, DataSource* source, const QString& field, const QStringList& items,
                       bool freeText)
{
    auto* combo = new DBComboBox(parent);
    combo->setItems(items);
    if (freeText)
        combo->setFreeText(true);
    combo->bind(source, field);
    return combo;
}

} // namespace ui
