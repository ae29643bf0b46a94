#pragma once
// Dates as the purchasing windows show and read them (numbers and money:
// base::floatToStr, base::money, base::parseAmount).

#include <QDate>
#include <QString>

namespace purchasing {

// A cost kept to three decimals, written as money: 50 -> "50,00", 0.125 -> "0,125".
QString costText(double value);
QDate readDate(const QString& text); // "dd/MM/yyyy" or "dd/MM/yy"; invalid when not a date
QString dateText(const QDate& date); // "dd/MM/yyyy"; empty for none

} // namespace purchasing
