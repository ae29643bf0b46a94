#pragma once

namespace tools {

// Technical queries, the spreadsheet import and the table export, reachable
// from the main window's menus.
void registerDataToolOpeners();

} // namespace tools
