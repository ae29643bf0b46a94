#pragma once
// An item view repaints its whole viewport whenever its window is activated
// or deactivated, to show the inactive colours; a plain widget does so only
// when those colours differ from the active ones. A grid whose colours are
// the same either way repainted every row and every title each time a dialog
// opened or closed over it (the closing of every sale).

class QEvent;
class QWidget;

namespace ui {

// Whether event is a window (de)activation that leaves view looking the same.
bool activationLeavesLookAlone(const QWidget& view, const QEvent& event);

} // namespace ui
