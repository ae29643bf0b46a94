#pragma once
// Dates as the purchasing windows show and read them (numbers and money:
// base::floatToStr, base::money, base::parseAmount).

#include <QDate>
#include <QString>

namespace purchasing {

QDate readDate(const QString& text); // "dd/MM/yyyy" or "dd/MM/yy"; invalid when not a date
QString dateText(const QDate& date); // "dd/MM/yyyy"; empty for none

} // namespace purchasing
