#pragma once
// Instalment plans and their due dates, with the intervals every plan offers:
// the sale closing, the cheques of a sale, the payables of a purchase.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace ledger {

// "07 DIAS", "14 DIAS", "15 DIAS", "28 DIAS", "30 DIAS", "01 MÊS".
QStringList intervals();
inline const QString kMonthly = QStringLiteral("01 MÊS");
bool isMonthly(const QString& interval);
// The days between instalments: the number of the interval's first two
// characters (0 when none, so every instalment falls on the first date).
int intervalDays(const QString& interval);

// A day clamped to the month's last day.
QDate clampedDate(int year, int month, int day);

// Due date of instalment k (1 = the first, due on `first`). A monthly plan
// falls on `day` (first's own day when 0) of each following month, pulled back
// to the month's last day (31/01, 28/02, 31/03, 30/04); any other interval
// adds its days once per instalment.
QDate dueDate(const QDate& first, int k, const QString& interval, int day = 0);

struct PlannedInstalment {
    QString number; // "1", "2" ...
    double amount = 0;
    QDate due;
};
// count instalments from firstDue: the first of firstAmount, the others of otherAmount.
std::vector<PlannedInstalment> plan(double firstAmount, double otherAmount, int count, const QDate& firstDue,
                                    const QString& interval);

} // namespace ledger
