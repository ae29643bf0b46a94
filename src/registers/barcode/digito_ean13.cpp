/*
 * Computes the EAN check digit, either from digits already filtered or from raw text that is
 * validated first.
 */
#include "registers/barcode/digito_ean13.h"

#include <stdexcept>

namespace barcode {

int eanCheckDigit(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    // For 789001000001 the sum is 46, giving 10 - 6 = 4; the outer % 10 turns a 10 into 0.
    return (10 - sum % 10) % 10;
}

} // namespace barcode

QString DigitoEAN13(const QString& text)
{
    // Characters past the twelfth are ignored, so a full 13-digit code is accepted too.
    const QString first12 = text.left(12);
    if (first12.size() < 12)
        throw std::invalid_argument("DigitoEAN13: less than 12 digits");
    std::string digits;
    for (QChar c : first12) {
        if (c < u'0' || c > u'9')
            throw std::invalid_argument("DigitoEAN13: not a digit");
        digits.push_back(char(c.unicode()));
    }
    return QString::number(barcode::eanCheckDigit(digits));
}
