#include "platform/base/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace base::detail {
namespace {

void trimTrailingZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

} // namespace

DecimalDigits DecimalDigits::fromDouble(double value, int significantDigits)
{
    DecimalDigits d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buffer[64];
    // "d.ddddde+XX": to_chars ignores the C locale, which Qt sets from the machine.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    trimTrailingZeros(d);
    return d;
}

DecimalDigits DecimalDigits::fromScaled(std::int64_t value, int decimals)
{
    DecimalDigits d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    // Magnitude as unsigned, so the most negative value is handled too.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size()) - decimals;
    trimTrailingZeros(d);
    return d;
}

void DecimalDigits::roundToDecimals(int decimals)
{
    const int keep = exponent + decimals;
    if (keep >= static_cast<int>(digits.size()))
        return;
    if (keep < 0) {
        digits.clear();
        exponent = 0;
        return;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    trimTrailingZeros(*this);
}

std::string DecimalDigits::integerDigits() const
{
    if (exponent <= 0)
        return {};
    std::string result = digits.substr(0, exponent);
    result.resize(exponent, '0');
    return result;
}

char DecimalDigits::fractionDigit(int place) const
{
    const int index = exponent + place;
    if (index < 0 || index >= static_cast<int>(digits.size()))
        return '0';
    return digits[index];
}

int DecimalDigits::fractionLength() const
{
    const int length = static_cast<int>(digits.size()) - exponent;
    return length > 0 ? length : 0;
}

} // namespace base::detail
