#pragma once
// The two discounts of a quote: products and services each have a percentage
// and an amount, and whichever is typed sets the other. Product discounts
// from a percentage are rounded to cents (ties to even); service discounts
// from a percentage are not rounded. A percentage from an amount has three
// decimals (ties to even); with no subtotal it is 0.

#include "platform/base/money.h"

namespace sales::quotes {

struct PartTotals {
    base::Currency sub, desc, total;
    double pct = 0;
};

enum class Part { Produtos, Servicos };

PartTotals byPercent(Part part, base::Currency sub, double pct);
PartTotals byDiscount(base::Currency sub, base::Currency desc);
// After a line is added or removed: the amount follows a percentage other
// than 0, else the amount typed stays and only the total follows.
PartTotals afterLines(Part part, base::Currency sub, double pct, base::Currency desc);

} // namespace sales::quotes
