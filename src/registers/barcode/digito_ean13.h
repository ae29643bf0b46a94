#pragma once

#include <QString>
#include <string_view>

namespace barcode {

// EAN check digit (EAN-13, EAN-8, UPC-A): weights 3, 1, 3, ... from the rightmost
// digit given. `digits` must hold only '0'-'9'.
int eanCheckDigit(std::string_view digits);

} // namespace barcode

// Check digit of the first 12 characters of `text`, as a one-character string.
// Throws std::invalid_argument when those are not 12 digits (a conversion error).
QString DigitoEAN13(const QString& text);
