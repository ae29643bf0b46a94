#pragma once
// Field enter/exit handlers with one rule for every window:
//  - enter runs when the field gets the focus from inside its window, not when
//    the focus comes back to it from a message box, a popup or another window;
//  - exit runs when the focus moves to another control of the same window,
//    never because a message box (or another window) took it, and never a
//    second time while its own exit handler is still running (a handler that
//    shows a message and puts the focus back gets one exit, one message).
// One handler of each kind per field; a new one replaces the old. They live as
// long as the field.
//
//   ui::onExit(DBEdit9, [this] { DBEdit9Exit(); });

#include <functional>

class QWidget;

namespace ui {

void onEnter(QWidget* field, std::function<void()> handler);
void onExit(QWidget* field, std::function<void()> handler);

// Inside an exit handler: moves the focus to next, unless the operator left
// the field by clicking another control (a click puts the focus where the
// operator clicked). Outside an exit handler it always moves the focus.
void focusAfterExit(QWidget* next);

} // namespace ui
