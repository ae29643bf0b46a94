#pragma once

namespace tools {

// Backup, restore and the database rebuild, reachable from the main window.
void registerToolOpeners();

} // namespace tools
