/*
 * Works out purchase costs, totals and instalments as plain functions that keep no state. A line's
 * extras are percentages of its cost, and only the final sum of a line is rounded. receiptTotals
 * adds up the receipt lines, and purchaseFreightValue then gets the freight back out of those sums
 * by subtraction.
 */
#include "purchasing/purchase_math.h"

#include "platform/base/format.h"
#include "platform/base/money.h"

#include <cmath>

namespace purchasing {

OrderLineCost orderFinalCost(double cost, double ipiPct, double freightPct, double otherPct)
{
    OrderLineCost r;
    r.ipiValue = cost * ipiPct / 100.0;
    r.otherValue = cost * otherPct / 100.0;
    r.freightValue = cost * freightPct / 100.0;
    r.finalCost = base::arredondaPorDecimal(cost + r.ipiValue + r.otherValue + r.freightValue, 4);
    return r;
}

ReceiptLineCost receiptFinalCost(double cost, double ipiPct, double freightPct, double otherPct, bool freightOnIpiBase)
{
    ReceiptLineCost r;
    if (cost == 0)
        return r;
    r.changed = true;
    r.ipiValue = cost * ipiPct / 100.0;
    const double base = cost + r.ipiValue;
    // With cost 100, 10% ipi and 5% freight, the freight is 5.50 on the ipi base of 110 and 5.00
    // on the plain cost.
    r.freightValue = (freightOnIpiBase ? base : cost) * freightPct / 100.0;
    r.otherValue = cost * otherPct / 100.0;
    r.finalCost = base::arredondaPorDecimal(base + r.freightValue + r.otherValue, 2);
    return r;
}

double unitIpiValue(double ipiPct, double cost)
{
    return base::arredondaPorDecimal(ipiPct * cost / 100.0, 2);
}

ReceiptTotals receiptTotals(const std::vector<ReceiptItem>& items)
{
    ReceiptTotals t;
    for (const ReceiptItem& i : items) {
        t.products += i.cost * i.qt;
        t.finalCost += i.finalCost * i.qt;
        t.otherCosts += i.cost * i.otherPct / 100.0;
        // The ipi is rounded per unit before it is multiplied: 10% of 3.33 is 0.33, so 3 units
        // count 0.99 and not 1.00.
        t.ipi += i.qt * unitIpiValue(i.ipiPct, i.cost);
    }
    return t;
}

double purchaseFreightValue(const ReceiptTotals& totals)
{
    return totals.finalCost - totals.otherCosts - totals.note();
}

OrderInstalments orderInstalments(double total, double freight, int count)
{
    OrderInstalments r;
    if (count <= 0)
        return r;
    r.ok = true;
    r.withFreight = total / count;
    r.withoutFreight = (total - freight) / count;
    return r;
}

QString orderNumberText(const QString& typed)
{
    const qint64 n = base::parseAmount(typed);
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

PlanAmounts planAmounts(double total, int count)
{
    PlanAmounts a;
    if (count <= 1) {
        a.first = base::arredondaPorDecimal(total, 2);
        return a;
    }
    a.others = base::arredondaPorDecimal(total / count, 2);
    a.first = a.others;
    return a;
}

double othersAfterFirst(double total, double first, int count)
{
    if (count < 2)
        return 0;
    // A total of 100 with a first instalment of 40 and a count of 4 gives 60 / 3 = 20; the check
    // above keeps the divisor from being 0.
    return base::arredondaPorDecimal((total - first) / (count - 1), 2);
}

} // namespace purchasing
