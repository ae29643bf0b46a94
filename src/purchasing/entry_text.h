#pragma once
// Numbers and dates as the purchasing windows show and read them.

#include <QDate>
#include <QString>

namespace purchasing {

double readNumber(const QString& text); // "1.234,56" / "12,5" / "" -> 0
QString moneyText(double value, int decimals = 2); // 1234.5 -> "1.234,50"
// A cost kept to three decimals, written as money: 50 -> "50,00", 0.125 -> "0,125".
QString costText(double value);
QString plainNumber(double value); // 12.5 -> "12,5"; 3 -> "3"
QDate readDate(const QString& text); // "dd/MM/yyyy" or "dd/MM/yy"; invalid when not a date
QString dateText(const QDate& date); // "dd/MM/yyyy"; empty for none

} // namespace purchasing
