/*
 * Compares the palette's active and inactive groups, and only for the two activation events; any
 * other event gives false.
 */
#include "platform/ui/view_activation.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace ui {

bool activationLeavesLookAlone(const QWidget& view, const QEvent& event)
{
    if (event.type() != QEvent::WindowActivate && event.type() != QEvent::WindowDeactivate)
        return false;
    return view.palette().isEqual(QPalette::Active, QPalette::Inactive);
}

} // namespace ui
