#include "platform/base/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace base::detail {
namespace {

void trimTrailingZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

// Digits of "d.ddde+XX" or "de+XX".
int scientificDigits(const char* begin, const char* end)
{
    const char* e = std::find(begin, end, 'e');
    return e - begin > 2 ? int(e - begin) - 1 : 1;
}

// A value that is the double nearest to a number of up to 15 digits with up
// to 4 decimals (amounts, quantities, codes) is that number: it lies within
// half a double's spacing of it, less than half the spacing of 15-digit
// numbers. The digits then come from an integer, far cheaper than from the double.
bool fewDecimals(double magnitude, std::int64_t* scaled, int* decimals)
{
    double scale = 1;
    for (int places = 0; places <= 4; ++places, scale *= 10) {
        const double whole = std::nearbyint(magnitude * scale);
        if (whole >= 1e15)
            return false;
        if (whole / scale == magnitude) {
            *scaled = static_cast<std::int64_t>(whole);
            *decimals = places;
            return true;
        }
    }
    return false;
}

} // namespace

DecimalDigits DecimalDigits::fromDouble(double value, int significantDigits)
{
    DecimalDigits d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    std::int64_t scaled = 0;
    int decimals = 0;
    if (significantDigits == 15 && fewDecimals(std::fabs(value), &scaled, &decimals))
        return fromScaled(value < 0 ? -scaled : scaled, decimals);
    d.negative = value < 0;
    char buffer[64];
    // "d.ddddde+XX": to_chars ignores the C locale, which Qt sets from the machine.
    // The shortest text that reads back as the value is cheaper to make than a
    // rounded one, and is the value rounded to 15 digits when it has no more,
    // by the same reasoning as above (not so below the normal range).
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    if (significantDigits > 15 || !std::isnormal(value) || scientificDigits(buffer, result.ptr) > significantDigits)
        result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                               significantDigits - 1);
    const char* e = std::find(buffer, result.ptr, 'e');
    d.digits.assign(1, buffer[0]);
    if (e - buffer > 2)
        d.digits.append(buffer + 2, std::size_t(e - buffer - 2));
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
    d.exponent = exponent + 1;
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
