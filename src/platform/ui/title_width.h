#pragma once
// The width a window needs for the window manager to show its whole title:
// the caption in the bold title font plus room for the title bar's icon and
// buttons. Narrow dialogs and small tool windows take at least this width.

#include <QString>

class QWidget;

namespace ui {

int widthForTitle(const QWidget& window, const QString& title);

// Widens the window's minimum to widthForTitle (never narrows it).
void fitTitle(QWidget& window);

} // namespace ui
