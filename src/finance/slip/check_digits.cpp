/*
 * Computes the weighted sums behind the check digits and prepares text for them. Both sums read
 * digitValue(), which is -1 for a character that is no digit, so text with dots or dashes must
 * pass through digitsOf or zeroFilled first.
 */
#include "finance/slip/check_digits.h"

#include "finance/slip/slip_error.h"

namespace slip {

int modulo10(const QString& digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digits.at(i).digitValue() * weight;
        // For "18": 8 * 2 = 16 counts 7, 1 * 1 adds 1, and 10 - 8 gives 2.
        sum += product > 9 ? product / 10 + product % 10 : product;
        weight = weight == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

int modulo11Remainder(const QString& digits, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    return sum % 11;
}

int barCodeCheckDigit(const QString& digits43)
{
    const int digit = 11 - modulo11Remainder(digits43);
    // Remainders 0 and 1 give 11 and 10, which do not fit one digit.
    return digit == 0 || digit > 9 ? 1 : digit;
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

QString zeroFilled(const QString& text, int length, const QString& what)
{
    const QString digits = digitsOf(text);
    if (digits.size() > length)
        throw Error(QStringLiteral("%1 tem mais de %2 dígitos: %3").arg(what).arg(length).arg(text.trimmed()));
    return digits.rightJustified(length, u'0');
}

} // namespace slip
