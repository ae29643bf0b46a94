/*
 * Turns an interval text into due dates: plan builds the rows and takes each date from dueDate,
 * which counts from the first date and not from the row before, so a day pulled back in a short
 * month does not shift the later ones.
 */
#include "ledger/instalment_plan.h"

#include <algorithm>

namespace ledger {

QStringList intervals()
{
    return {QStringLiteral("07 DIAS"), QStringLiteral("14 DIAS"), QStringLiteral("15 DIAS"),
            QStringLiteral("28 DIAS"), QStringLiteral("30 DIAS"), kMonthly};
}

bool isMonthly(const QString& interval)
{
    return interval == kMonthly;
}

int intervalDays(const QString& interval)
{
    return interval.left(2).toInt();
}

QDate clampedDate(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

QDate dueDate(const QDate& first, int k, const QString& interval, int day)
{
    if (k <= 1)
        return first;
    if (!isMonthly(interval))
        return first.addDays(qint64(k - 1) * intervalDays(interval));
    // Months count from zero so the division carries into the year: first in November 2024 with k
    // = 3 gives 10 + 2 = 12, so January 2025.
    const int months = first.month() - 1 + (k - 1);
    return clampedDate(first.year() + months / 12, months % 12 + 1, day > 0 ? day : first.day());
}

std::vector<PlannedInstalment> plan(double firstAmount, double otherAmount, int count, const QDate& firstDue,
                                    const QString& interval)
{
    std::vector<PlannedInstalment> rows;
    for (int k = 1; k <= count; ++k)
        rows.push_back({QString::number(k), k == 1 ? firstAmount : otherAmount, dueDate(firstDue, k, interval)});
    return rows;
}

} // namespace ledger
