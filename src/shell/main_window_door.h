#pragma once
// What windows reach of the main window without including it: the owner of the
// windows kept for the run, and its menu items by handler name. Without a main
// window (before it exists, in tests of a window) there is no owner and no
// item runs.

class QString;
class QWidget;

namespace shell {

QWidget* mainWindow();

// The item as the menu runs it: the level and right checks with their
// refusals, then its window (or opener, when given: the same window prepared
// another way). False when there is no main window or the item has no window
// yet.
bool executarItem(const QString& handler);
bool executarItem(const QString& handler, const QString& opener);

} // namespace shell
