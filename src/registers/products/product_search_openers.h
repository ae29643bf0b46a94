#pragma once

namespace registers {

// The product search ("Form_consprod" for the asking windows, the main menu's
// "Disponibilidade/preços (F7)").
void registerProductSearchOpeners();

} // namespace registers
