#pragma once

namespace tools {

// The e-mail account window and the mass e-mail, reachable from the main window.
void registerMailOpeners();

} // namespace tools
