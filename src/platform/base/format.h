#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace base {

class Currency;

// Numbers and dates always in pt-BR, whatever the machine's locale.

// Delphi FormatFloat: '0' digit, '#' optional digit, ',' thousands, '.' decimal
// point, "..." or '...' literal text, any other character literal; up to three
// sections "positive;negative;zero" (the negative section shows the absolute
// value). Rounds half away from zero on the digits shown. Output uses "." for
// thousands and "," for decimals: formatFloat("#,##0.00", 1234.5) == "1.234,50".
// An empty mask gives floatToStr. A value that shows as zero never carries a
// minus sign.
QString formatFloat(const QString& mask, double value);
QString formatFloat(const QString& mask, const Currency& value); // exact digits

// Delphi FloatToStr: up to 15 significant digits, decimal comma, no thousands
// separator, scientific ("1,5E-7", "1E20") outside the fixed range.
QString floatToStr(double value);

// Reads a number typed by a user, the one rule for every typed amount and
// quantity: "." groups thousands and "," is the decimal mark ("1.234,56",
// "R$ 1.234,56", "-10", "10,5", "1.500" = 1500); a lone point that cannot group
// thousands is the decimal point ("10.5", "1234.56"). `ok` (when given) tells
// whether the text was a number; the result is 0 when not.
double parseAmount(const QString& text, bool* ok = nullptr);

// Delphi StrToIntDef: blanks around allowed, decimal or "$" hexadecimal.
int strToIntDef(const QString& text, int defaultValue);

// Delphi FormatDateTime: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes
// right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p,
// "/" and ":" separators, "..." or '...' literal text; letters in any case.
QString formatDateTime(const QString& mask, const QDateTime& value);
QString formatDateTime(const QString& mask, const QDate& value);

QString shortDate(const QDate& value); // "dd/mm/yyyy"
// The long date of the login window: "Terça-feira, 05 de Março de 2024".
QString longDate(const QDate& value);

// Portuguese names; dayOfWeek counts like QDate (1 = Monday ... 7 = Sunday).
QString dayName(int dayOfWeek); // "Terça-feira"
QString shortDayName(int dayOfWeek); // "Ter"
QString monthName(int month); // "Março"
QString shortMonthName(int month); // "Mar"

} // namespace base
