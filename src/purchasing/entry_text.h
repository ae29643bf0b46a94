#pragma once
// Quantities and dates as the purchasing windows show and read them (money:
// base::money and base::parseAmount).

#include <QDate>
#include <QString>

namespace purchasing {

QString plainNumber(double value); // 12.5 -> "12,5"; 3 -> "3"
QDate readDate(const QString& text); // "dd/MM/yyyy" or "dd/MM/yy"; invalid when not a date
QString dateText(const QDate& date); // "dd/MM/yyyy"; empty for none

} // namespace purchasing
