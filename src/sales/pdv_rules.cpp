/*
 * Holds the point of sale's calculations as functions without state: each takes the texts and
 * values shown and returns a result for the window to apply. The kilo functions belong together:
 * kiloMode must hold before kiloQuantity is used, because that one divides by the price.
 */
#include "sales/pdv_rules.h"

#include "platform/base/format.h"
#include "sales/sale_rules.h"

namespace sales::pdv {

int nameFontSize(int length)
{
    // Each limit is included: 24 characters give 50, 25 give 40, and above 39 it is 29.
    if (length <= 24)
        return 50;
    if (length <= 31)
        return 40;
    if (length <= 35)
        return 36;
    if (length <= 39)
        return 32;
    return 29;
}

bool kiloMode(const QString& unit, Currency pricePerKg)
{
    // The match is exact, so "kg" or "KG " is not kilo mode.
    return unit == QLatin1String("KG") && pricePerKg > Currency();
}

Currency kiloPrice(const QString& quantity, Currency pricePerKg)
{
    if (quantity.trimmed().isEmpty())
        return {};
    return lineTotal(base::parseAmount(quantity), pricePerKg);
}

QString kiloQuantity(const QString& amount, Currency pricePerKg)
{
    if (amount.trimmed().isEmpty())
        return QStringLiteral("0");
    // An amount of 10.00 at 4.00 per kilo gives 2.5.
    return base::floatToStr(kgQuantity(Currency::fromDouble(base::parseAmount(amount)), pricePerKg));
}

int quantityMargin(int fieldWidth, int characters)
{
    // Counts 20 per character: a width of 200 with 4 characters leaves 60 on the left. More than
    // 10 characters there would make it negative.
    return (fieldWidth - 20 * characters) / 2;
}

Totals totalsAfterRemoval(Currency subtotal, const QString& percent, Currency shownDiscount)
{
    const QString p = percent.trimmed();
    if (p.isEmpty() || p == QLatin1String("0"))
        return {subtotal, shownDiscount, subtotal};
    // A subtotal of 80.00 at 10 percent gives a discount of 8.00 and a total of 72.00.
    const Currency desconto = subtotal * (base::parseAmount(p) / 100.0);
    return {subtotal, desconto, subtotal - desconto};
}

Confirmation confirmationOf(const QString& state, const QString& percent, double operatorLimit, double authorizedLimit,
                            const QString& totalShown)
{
    if (state == kCaixaLivre)
        return Confirmation::Ignored;
    if (discountRefused(base::parseAmount(percent), operatorLimit, authorizedLimit))
        return Confirmation::DiscountRefused;
    // Compares the text as shown, so the caller must pass the total in exactly this format.
    if (totalShown == QLatin1String("R$ 0,00"))
        return Confirmation::NoValue;
    return Confirmation::Confirmed;
}

QStringList fontSizes()
{
    QStringList sizes;
    for (int size = 12; size <= 46; size += 2)
        sizes << QString::number(size);
    return sizes;
}

std::optional<int> fontSize(const QString& text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    // Text such as "12,5" fails to parse as a whole number; zero and negative sizes are turned
    // down too.
    if (!ok || size <= 0)
        return std::nullopt;
    return size;
}

} // namespace sales::pdv
