#pragma once
// Numbers of the calculator are kept as text (the entry, the running total,
// the memory) and converted when used, always with the decimal comma.

#include <stdexcept>

#include <QString>

namespace calc {

// A text that is no number, or an arithmetic fault (division by zero,
// overflow, root of a negative number). what() is the message shown.
class CalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads "12", "-3,5", ",5", "5,", "1E20", "1,5E-7". Throws CalcError for
// anything else (empty text, "-", a thousands dot).
double toNumber(const QString& text);

// The shortest text of a result: up to 15 significant digits, decimal comma.
QString numberText(double value);

// A value written with a display mask ("#,##0.00", "#,##0.000"; an empty
// mask writes it plainly).
QString formatNumber(const QString& mask, double value);

} // namespace calc
