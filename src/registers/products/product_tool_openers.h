#pragma once
// Openers of the price update, product history, expiry control, labels and
// business letters windows.

namespace registers {

void registerProductToolOpeners();

} // namespace registers
