#pragma once

namespace purchasing {

// The main window's purchasing items: goods receipt, purchase orders and their analysis.
void registerPurchasingOpeners();

} // namespace purchasing
