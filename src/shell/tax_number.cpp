#include "shell/tax_number.h"

namespace shell {

namespace {

// Check digit over the base walked from its end; weights rise from `weight`
// and, for a CNPJ, go back to 2 after 9.
int checkDigit(const QString& base, int startSum, int weight, bool cnpj)
{
    int sum = startSum;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        sum += weight * (base.at(i).unicode() - u'0');
        ++weight;
        if (cnpj && weight > 9)
            weight = 2;
    }
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

} // namespace

bool ValidaCPFCNPJ(const QString& text)
{
    const bool cnpj = text.size() == 14;
    if (text.size() != 11 && !cnpj)
        return false;
    // Every character weighs its code minus '0'. The base of a CNPJ may hold
    // capital letters (the alphanumeric CNPJ); the check digits are digits.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto letter = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool inBase = i < text.size() - 2;
        if (!digit(c) && !(cnpj && inBase && letter(c)))
            return false;
    }
    const QString base = text.left(text.size() - 2);
    const int first = checkDigit(base, 0, 2, cnpj);
    const int second = checkDigit(base, 2 * first, 3, cnpj);
    return text.right(2) == QString::number(first) + QString::number(second);
}

TaxNumberCheck checkTaxNumberField(const QString& typed)
{
    TaxNumberCheck result;
    if (typed.trimmed().isEmpty() || typed == QStringLiteral("   .   .   -  ")
        || typed == QStringLiteral("  .   .   /    -  "))
        return result;
    result.tested = true;
    result.valid = ValidaCPFCNPJ(typed);
    const bool asCpf = typed.size() <= 11;
    if (result.valid)
        result.editMask = asCpf ? QStringLiteral("999.999.999-99;0;") : QStringLiteral("99.999.999/9999-99;0;");
    else
        result.error = asCpf ? QStringLiteral("CPF inválido") : QStringLiteral("CNPJ inválido");
    return result;
}

} // namespace shell
