#pragma once
// The orderly end of a run: what must happen before the end runs first (the
// main window writes its exit log line and detaches), then every event loop
// is left and main() returns, the data module going with it. Nothing ends the
// process on the spot.

#include "platform/base/subscription.h"

#include <functional>

namespace shell {

void encerrarPrograma();
// True once the end was asked for; start-up steps check it before going on.
bool encerrando();

// Runs at the end, before the event loops are left, while the token lives.
[[nodiscard]] base::Subscription aoEncerrar(std::function<void()> step);

// Leaves every event loop (QCoreApplication::exit(0)); tests replace it.
std::function<void()>& saidaDosLacos();
// Tests: forget an end asked for.
void resetEncerramento();

} // namespace shell
