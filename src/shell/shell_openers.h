#pragma once

namespace shell {

// Registers the openers of the windows that live in the shell itself
// (the operator register).
void registerShellOpeners();

}  // namespace shell
