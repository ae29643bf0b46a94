#pragma once
// "Inventário Anual": the products in stock and in use, by class and name,
// valued at cost, handed to the print path.

namespace shell {

// Prepares the inventory report and hands it to the print door.
void inventarioAnual();

} // namespace shell
