#pragma once
// The point of sale's own arithmetic and checks, apart from its window: the
// state texts, the name's font by its length, the kilo mode, the totals after
// an item is removed, the confirmation and the company-name font sizes.

#include "platform/base/money.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sales::pdv {

using base::Currency;

inline const QString kCaixaLivre = QStringLiteral("CAIXA LIVRE");
inline const QString kProximoProduto = QStringLiteral("Próximo Produto...");
inline const QString kConcluindoVenda = QStringLiteral("Concluindo Venda!");
inline const QString kCaixaFechado = QStringLiteral("CAIXA FECHADO");

// Point size of LBL_NOMEPROD for a name of `length` characters.
int nameFontSize(int length);

// Kilo mode: a product sold by the kilo with a price per kilo above 0. At 0
// there is nothing to divide by, so the price is typed like any other.
bool kiloMode(const QString& unit, Currency pricePerKg);
// Price for the quantity typed (an empty text is 0).
Currency kiloPrice(const QString& quantity, Currency pricePerKg);
// Quantity for the amount typed, 2 decimals half away from zero ("0" for an empty text).
QString kiloQuantity(const QString& amount, Currency pricePerKg);
// Left margin that keeps `characters` of the quantity centred in its field.
int quantityMargin(int fieldWidth, int characters);

// The display clears itself on the tick after the 8th.
inline bool countdownExpired(int ticks)
{
    return ticks > 8;
}

struct Totals {
    Currency subtotal, desconto, total;
};
// After an item is removed: the discount from the percent (not rounded) when
// one other than empty or "0" is shown, else none.
Totals totalsAfterRemoval(Currency subtotal, const QString& percent, Currency shownDiscount);

enum class Confirmation { Ignored, DiscountRefused, NoValue, Confirmed };
// What Confirmar does, in order: nothing while the cash is free, the discount
// limit, a sale worth nothing.
Confirmation confirmationOf(const QString& state, const QString& percent, double operatorLimit, double authorizedLimit,
                            const QString& totalShown);

// The company-name sizes offered ("12" to "46" in steps of 2).
QStringList fontSizes();
// A chosen size; none for a text that is not a number.
std::optional<int> fontSize(const QString& text);

} // namespace sales::pdv
