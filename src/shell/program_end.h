#pragma once
// The orderly end of a run: every event loop is left, main() goes on to the
// main window's exit (its log line) and the database detaches as the data
// module goes. Nothing ends the process on the spot.

namespace shell {

void encerrarPrograma();
// True once the end was asked for; start-up steps check it before going on.
bool encerrando();
// Tests: forget an end asked for.
void resetEncerramento();

}  // namespace shell
