#pragma once

namespace sales {

// The pre-sale list, opened by name from the selling screens.
void registerPresaleOpeners();

} // namespace sales
