#pragma once
// The check-digit sums of the bank rules. Digits are weighed from the right.

#include <QString>

namespace slip {

// Weights 2, 1, 2, 1 ...; a product above 9 counts as the sum of its digits;
// the digit is 10 less the sum's remainder by 10 (10 becomes 0).
int modulo10(const QString& digits);

// Weights 2, 3 ... maxWeight, then 2 again; the remainder of the sum by 11.
int modulo11Remainder(const QString& digits, int maxWeight = 9);

// The check digit of the 44-digit bar code: 11 less the remainder (weights 2
// to 9); 0, 10 and 11 become 1.
int barCodeCheckDigit(const QString& digits43);

// Only the digits of a text.
QString digitsOf(const QString& text);
// The digits of a text, zero-filled on the left to `length`; throws slip::Error
// naming `what` when there are more.
QString zeroFilled(const QString& text, int length, const QString& what);

} // namespace slip
