#pragma once
// A write that met another terminal's lock (or a deadlock with it): the
// stores tell the operator the row changed elsewhere, never a failure.

#include <exception>

namespace sales {

bool isConflict(const std::exception& e);

} // namespace sales
