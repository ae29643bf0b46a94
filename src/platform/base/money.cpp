#include "platform/base/money.h"

#include "platform/base/format.h"

#include <charconv>
#include <cmath>

namespace base {
namespace {

// The x87 extended product, rounded with the default ties-to-even mode: how a
// double becomes a fixed-point currency, so 2.675 (stored as 2.67499999...)
// still gives 2.675.
std::int64_t toTenThousandths(long double value)
{
    return static_cast<std::int64_t>(std::nearbyintl(value * static_cast<long double>(Currency::Scale)));
}

} // namespace

Currency Currency::fromDouble(double value)
{
    return Currency(toTenThousandths(value));
}

double Currency::toDouble() const
{
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

QString Currency::format(const QString& mask) const
{
    return formatFloat(mask, *this);
}

Currency Currency::operator*(double factor) const
{
    return Currency(
        static_cast<std::int64_t>(std::nearbyintl(static_cast<long double>(m_raw) * static_cast<long double>(factor))));
}

Currency Currency::operator/(double divisor) const
{
    return Currency(static_cast<std::int64_t>(
        std::nearbyintl(static_cast<long double>(m_raw) / static_cast<long double>(divisor))));
}

QString money(double value)
{
    return formatFloat(QStringLiteral("#,##0.00"), value);
}

QString reais(double value)
{
    return QStringLiteral("R$ ") + money(value);
}

double roundTo(double value, int digits)
{
    // Plain double arithmetic on purpose: see the header for what it gives.
    const double factor = std::pow(10.0, digits);
    const double units = std::nearbyint(value / factor);
    // Dividing back by 100 (not multiplying by 0.01) lands on the double
    // nearest the decimal result: 2.675 at -3 stays 2.675, not 2.6750000000000003.
    return digits < 0 ? units / std::pow(10.0, -digits) : units * factor;
}

double arredondaPorDecimal(double value, int decimals)
{
    const double power = std::pow(10.0, decimals);
    // Through the 15-digit text and back: 267.49999999999997 becomes 267.5.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, power * value, std::chars_format::general, 15);
    double scaled = 0.0;
    std::from_chars(buffer, written.ptr, scaled);
    double integer = std::trunc(scaled);
    const double fraction = scaled - integer;
    if (fraction >= 0.5)
        integer += 1.0;
    else if (fraction <= -0.5)
        integer -= 1.0;
    return integer / power;
}

} // namespace base
