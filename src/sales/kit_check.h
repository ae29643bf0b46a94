#pragma once
// The stock check of a kit (a product composed of others) before it is sold:
// the components short of stock for the quantity are listed and the operator
// decides; the settings may forbid the negative stock that follows.

class QWidget;

namespace sales {

// True when the kit is not to be sold (the operator said No, or the settings
// forbid it); refusedFocus gets the focus after the settings' refusal.
bool kitRefused(qint64 produto, double quantidade, QWidget* refusedFocus);

} // namespace sales
