#pragma once
// How quiranova waits for its database server (platform/db/server_wait.h):
// the windows stay painted and the clock runs (typing is held back), and a
// server silent past the connection's limit is the operator's call, in a box
// that closes by itself when the answer comes.

namespace shell {

// Installs it for the whole run (once, at start).
void installServerWait();

// The question the box asks.
extern const char* const kServidorNaoResponde;

} // namespace shell
