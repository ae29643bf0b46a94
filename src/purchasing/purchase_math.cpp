#include "purchasing/purchase_math.h"

#include <cmath>

namespace purchasing {

double roundTo(int decimals, double value)
{
    const double scale = std::pow(10.0, decimals);
    // a hair of tolerance so that 0.125 stored as 0.12499999 still rounds up
    const double scaled = std::fabs(value) * scale + 1e-9;
    const double rounded = std::floor(scaled + 0.5) / scale;
    return value < 0 ? -rounded : rounded;
}

OrderLineCost orderFinalCost(double cost, double ipiPct, double freightPct, double otherPct)
{
    OrderLineCost r;
    r.ipiValue = cost * ipiPct / 100.0;
    r.otherValue = cost * otherPct / 100.0;
    r.freightValue = cost * freightPct / 100.0;
    r.finalCost = roundTo(4, cost + r.ipiValue + r.otherValue + r.freightValue);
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
    r.freightValue = (freightOnIpiBase ? base : cost) * freightPct / 100.0;
    r.otherValue = cost * otherPct / 100.0;
    r.finalCost = roundTo(2, base + r.freightValue + r.otherValue);
    return r;
}

double unitIpiValue(double ipiPct, double cost)
{
    return roundTo(2, ipiPct * cost / 100.0);
}

ReceiptTotals receiptTotals(const std::vector<ReceiptItem>& items)
{
    ReceiptTotals t;
    for (const ReceiptItem& i : items) {
        t.products += i.cost * i.qt;
        t.finalCost += i.finalCost * i.qt;
        t.otherCosts += i.cost * i.otherPct / 100.0;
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
    const qint64 n = QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble();
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

PlanAmounts planAmounts(double total, int count)
{
    PlanAmounts a;
    if (count <= 1) {
        a.first = roundTo(2, total);
        return a;
    }
    a.others = roundTo(2, total / count);
    a.first = a.others;
    return a;
}

double othersAfterFirst(double total, double first, int count)
{
    if (count < 2)
        return 0;
    return roundTo(2, (total - first) / (count - 1));
}

bool isMonthInterval(const QString& interval)
{
    return interval.contains(QStringLiteral("MÊS"));
}

QDate dueDate(const QDate& first, int k, const QString& interval)
{
    if (k <= 1)
        return first;
    if (!isMonthInterval(interval))
        return first.addDays(qint64(k - 1) * interval.left(2).toInt());
    int month = first.month() + (k - 1);
    const int year = first.year() + (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    const int day = std::min(first.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

std::vector<PlannedInstalment> buildPlan(double firstAmount, double otherAmount, int count, const QDate& firstDue,
                                         const QString& interval)
{
    std::vector<PlannedInstalment> plan;
    for (int k = 1; k <= count; ++k)
        plan.push_back({QString::number(k), k == 1 ? firstAmount : otherAmount, dueDate(firstDue, k, interval)});
    return plan;
}

} // namespace purchasing
