#pragma once

#include <QString>

#include <compare>
#include <cstdint>

namespace base {

// Fixed-point money: a 64-bit count of ten-thousandths, so sums and
// differences are exact.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    // Rounds to the 4th decimal, ties to even (as a double assigned to a
    // fixed-point currency variable).
    static Currency fromDouble(double value);
    static Currency fromInt(std::int64_t units) { return Currency(units * Scale); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const;
    constexpr bool isZero() const { return m_raw == 0; }
    // No digit past the cents: "#,##0.00" shows it exactly, and parsing that text gives it back.
    constexpr bool isWholeCents() const { return m_raw % (Scale / 100) == 0; }

    // formatFloat with this value's exact digits; "#,##0.00" by default.
    QString format(const QString& mask = QStringLiteral("#,##0.00")) const;

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator+(Currency other) const { return Currency(m_raw + other.m_raw); }
    constexpr Currency operator-(Currency other) const { return Currency(m_raw - other.m_raw); }
    Currency& operator+=(Currency other)
    {
        m_raw += other.m_raw;
        return *this;
    }
    Currency& operator-=(Currency other)
    {
        m_raw -= other.m_raw;
        return *this;
    }
    constexpr Currency operator*(std::int64_t factor) const { return Currency(m_raw * factor); }
    // Products and quotients with a double round to the 4th decimal, ties to even.
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

// Delphi RoundTo: value / 10^digits, rounded ties-to-even, multiplied back,
// all in double precision (the result is the double nearest the rounded
// decimal). digits is negative for decimals (-2: cents).
// In double precision 2.675 / 0.01 is exactly 267.5, so roundTo(2.675, -2)
// gives 2.68 and roundTo(2.665, -2) gives 2.66 (ties to even).
double roundTo(double value, int digits);

// How money is shown everywhere: "#,##0.00" ("1.234,50"); reais() puts
// "R$ " before it ("R$ -5,00" for a negative amount).
QString money(double value);
QString reais(double value);

// Rounds half away from zero at `decimals` decimals. The scaled value first
// goes through its 15-significant-digit text, so binary noise is dropped:
// arredondaPorDecimal(2.675, 2) == 2.68, (-2.675, 2) == -2.68, (0.5, 0) == 1.
double arredondaPorDecimal(double value, int decimals);

} // namespace base
