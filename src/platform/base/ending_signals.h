#pragma once
// The signals that end a program the orderly way (a logout, a shutdown, Ctrl+C).

#include <array>
#include <csignal>

namespace base {

inline constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};

} // namespace base
