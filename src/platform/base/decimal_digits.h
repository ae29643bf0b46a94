#pragma once

#include <cstdint>
#include <string>

namespace base::detail {

// A number as its significant decimal digits: 0.d1d2d3... x 10^exponent, so
// `exponent` is the count of digits before the decimal point. No trailing
// zeros; empty digits mean zero. This is what the number formats round and
// lay out, free of binary noise.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    static DecimalDigits fromDouble(double value, int significantDigits = 15);
    static DecimalDigits fromScaled(std::int64_t value, int decimals); // value / 10^decimals, exact

    bool isZero() const { return digits.empty(); }
    // Rounds half away from zero, keeping `decimals` digits after the point.
    void roundToDecimals(int decimals);
    // The digits before the point ("" for values below 1) and the digit at
    // a given place after it ('0' past the end).
    std::string integerDigits() const;
    char fractionDigit(int place) const;
    int fractionLength() const; // places after the point up to the last non-zero digit
};

} // namespace base::detail
