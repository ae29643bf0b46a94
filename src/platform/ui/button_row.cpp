#include "platform/ui/button_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

void addButtons(QBoxLayout* row, std::initializer_list<QWidget*> items, std::optional<Qt::FocusPolicy> buttonFocus)
{
    for (QWidget* item : items) {
        if (!item) {
            row->addStretch();
            continue;
        }
        if (auto* button = qobject_cast<QPushButton*>(item)) {
            button->setAutoDefault(false);
            if (buttonFocus)
                button->setFocusPolicy(*buttonFocus);
        }
        row->addWidget(item);
    }
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> items, std::optional<Qt::FocusPolicy> buttonFocus)
{
    auto* row = new QHBoxLayout;
    addButtons(row, items, buttonFocus);
    return row;
}

} // namespace ui
