#pragma once
// The openers of the customer and supplier windows, by the main window's
// handler names. Called once at start-up.

namespace registers {

void registerCustomerOpeners();

} // namespace registers
