#pragma once

namespace shell {

// Registers the openers of the windows that live in the shell itself
// (the operator register, the annual inventory).
void registerShellOpeners();

} // namespace shell
