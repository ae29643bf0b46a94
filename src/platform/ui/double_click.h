#pragma once
// A double click on a widget that has no signal for it (a label, a caption)
// runs a handler; the click goes no further. The hook lives as long as the widget.
//
//   ui::onDoubleClick(LBL_CODIGO, [this] { LBL_CODIGODblClick(); });

#include <functional>

class QWidget;

namespace ui {

void onDoubleClick(QWidget* widget, std::function<void()> handler);

} // namespace ui
