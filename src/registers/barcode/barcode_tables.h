#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Read-only pattern tables shared by every bar-code encoder.
namespace barcode::tables {

// Code 128: bar/space widths (6 elements, 11 modules) of values 0 to 105.
extern const std::array<std::string_view, 106> kCode128Widths;
// The 13-module stop pattern as widths.
inline constexpr std::string_view kCode128StopWidths = "2331112";
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128CodeB = 100; // switch to set B inside set C

// Code 39: the 44 characters and their nine elements (bit 8 first; 1 = wide).
inline constexpr std::string_view kCode39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
extern const std::array<std::uint16_t, 44> kCode39Elements;

// EAN/UPC number sets A (odd parity), B (even parity) and C, 7 modules per digit.
extern const std::array<std::string_view, 10> kEanSetA;
extern const std::array<std::string_view, 10> kEanSetB;
extern const std::array<std::string_view, 10> kEanSetC;
// For the leading digit of an EAN-13: the sets of the six left-hand digits.
extern const std::array<std::string_view, 10> kEan13Parity;

// Interleaved 2 of 5: five elements per digit, 'w' wide, 'n' narrow.
extern const std::array<std::string_view, 10> kInterleavedElements;

} // namespace barcode::tables
