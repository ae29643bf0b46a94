#pragma once

namespace sales {

// The counter sale ("VENDA BALCÃO (F10)", its toolbar picture and F10).
void registerSalesOpeners();

} // namespace sales
