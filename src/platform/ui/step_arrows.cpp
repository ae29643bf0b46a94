/*
 * Passes only the sign of a step to the callback, which must not be empty because stepBy calls it
 * unchecked.
 */
#include "platform/ui/step_arrows.h"

namespace ui {

StepArrows::StepArrows(QWidget* parent, std::function<void(bool up)> clicked)
    : QAbstractSpinBox(parent), clicked_(std::move(clicked))
{
    setFocusPolicy(Qt::NoFocus);
}

void StepArrows::stepBy(int steps)
{
    clicked_(steps > 0);
}

QAbstractSpinBox::StepEnabled StepArrows::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

} // namespace ui
