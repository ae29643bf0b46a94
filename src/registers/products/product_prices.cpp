/*
 * Holds the price formulas of the product register as plain functions without state or database
 * access. Costs lead to a term price and that to a cash price, and the inverse functions recover
 * the percentages. Where a division by zero or an impossible result threatens, the answer is an
 * empty optional that callers must test.
 */
#include "registers/products/product_prices.h"

#include "platform/base/money.h"
#include "registers/barcode/digito_ean13.h"

namespace prices {

double R2(double x)
{
    // The second argument is a power of ten: -2 keeps two decimals, -4 four.
    return base::roundTo(x, -2);
}

std::optional<FinalCost> finalCost(const CostBlock& block)
{
    if (block.cost == 0)
        return std::nullopt;
    FinalCost result;
    // Cost 100 with IPI 10, freight 5 and other 2 gives 10.00 of IPI. Freight is 5.00 on the cost
    // alone or 5.50 on cost plus IPI, so the final cost is 117.00 or 117.50.
    result.ipiAmount = R2(block.cost * block.ipi / 100);
    const double base = block.cost + result.ipiAmount;
    result.freightAmount = R2((block.freightOnCostAndIpi ? base : block.cost) * block.freight / 100);
    // The other-percentage amount is not rounded by itself: the sum is.
    result.finalCost = R2(block.cost * block.other / 100 + base + result.freightAmount);
    return result;
}

double termFromMargin(double finalCost, double margin)
{
    return R2(finalCost * margin / 100 + finalCost);
}

std::optional<double> marginFromTerm(double term, double finalCost)
{
    if (finalCost == 0)
        return std::nullopt;
    // Negative when selling below cost: a term price of 8 over a cost of 10 gives -20.
    return R2((term - finalCost) * 100 / finalCost);
}

double cashFromDiscount(double term, double discount)
{
    return R2(term - term * discount / 100);
}

std::optional<double> discountFromCash(double cash, double term)
{
    if (term == 0)
        return std::nullopt;
    return 100 - cash / term * 100;
}

RetailPrices updateFromIndexes(double finalCost, double margin, double discount)
{
    RetailPrices prices;
    // Only the final cost is cut to four decimals; margin and discount enter as given.
    prices.term = termFromMargin(base::roundTo(finalCost, -4), margin);
    prices.cash = cashFromDiscount(prices.term, discount);
    return prices;
}

std::optional<double> adjustedStock(double stock, double quantity, bool add)
{
    const double result = add ? stock + quantity : stock - quantity;
    // Reaching exactly 0 is allowed, and an addition is never refused.
    if (!add && result < 0)
        return std::nullopt;
    return result;
}

QString internalBarcode(qint64 code)
{
    if (code < 1 || code > 999999)
        return {};
    // Code 42 is padded to 000042, giving the twelve digits 789001000042 that the check digit is
    // computed from.
    const QString twelve = QStringLiteral("789001") + QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
    return twelve + DigitoEAN13(twelve);
}

} // namespace prices
