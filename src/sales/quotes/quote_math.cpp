/*
 * Splits a quote part into subtotal, discount and total, starting from whichever discount figure
 * is known.
 */
#include "sales/quotes/quote_math.h"

#include "sales/sale_rules.h"

namespace sales::quotes {

using base::Currency;

PartTotals byPercent(Part part, Currency sub, double pct)
{
    PartTotals t{sub, {}, {}, pct};
    t.desc = part == Part::Produtos ? sales::discountFromPercent(sub, pct) : sub * (pct / 100.0);
    t.total = sub - t.desc;
    return t;
}

PartTotals byDiscount(Currency sub, Currency desc)
{
    // A subtotal of 300 with 100 off gives a total of 200 and 33.333 percent.
    return {sub, desc, sub - desc, sales::percentFromDiscount(sub, desc)};
}

PartTotals afterLines(Part part, Currency sub, double pct, Currency desc)
{
    if (pct != 0)
        return byPercent(part, sub, pct);
    return {sub, desc, sub - desc, pct};
}

} // namespace sales::quotes
