#include "platform/ui/held_boxes.h"

#include <QLayout>

namespace ui {

namespace {

// Outer layouts first: each inner one then lays out in its final box.
void settle(QWidget* area)
{
    if (QLayout* l = area->layout())
        l->activate();
    for (QWidget* w : area->findChildren<QWidget*>())
        if (QLayout* l = w->layout())
            l->activate();
}

} // namespace

void HeldBoxes::hold(QWidget* area, std::initializer_list<QWidget*> widgets)
{
    release();
    settle(area);
    for (QWidget* w : widgets) {
        kept_.push_back({w, w->minimumSize(), w->maximumSize()});
        w->setFixedSize(w->size());
    }
}

void HeldBoxes::release()
{
    for (const Kept& k : kept_) {
        if (!k.widget)
            continue;
        k.widget->setMinimumSize(k.minimum);
        k.widget->setMaximumSize(k.maximum);
    }
    kept_.clear();
}

} // namespace ui
