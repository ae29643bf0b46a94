#pragma once
// The counter's arithmetic and checks, apart from any window: prices by mode
// and promotion, line totals, discounts (money to 2 decimals and percentages to
// 3 decimals, ties to even), the discount limit and the stock checks. Money is
// base::Currency (ten-thousandths); quantities are typed decimals.

#include "platform/base/money.h"

#include <QString>

namespace sales {

using base::Currency;

// The product's prices as read by the lookup.
struct ProductPrices {
    Currency vista, prazo, vistaAt, prazoAt; // PV_VISTA_PROD, PV_PRAZO_PROD, PV_VISTAAT_PROD, PV_PRAZOAT_PROD
    Currency promocao, promocaoAt; // PROMOCAO, PROMOCAOAT (0 = none)
    double comissaoAv = 0, comissaoAp = 0, comissaoAtAv = 0, comissaoAtAp = 0;
};

struct PriceChoice {
    Currency price;
    QString label; // LBL_PCVENDA_PESQ
    bool red = false; // a promotion
    double comissaoAv = 0, comissaoAp = 0;
};

// wholesale: LBL_ATACADO visible; byBarcode: found by CODBARRA_PROD;
// vdPesqAvAp: the VD_PESQAVAP setting ("AV" = cash price).
PriceChoice choosePrice(const ProductPrices& p, bool wholesale, bool byBarcode, const QString& vdPesqAvAp);

// Money as the selling screens show it: "R$ 1.234,56".
QString reais(Currency value);
// What an amount field shows for nothing ("0,00"), made once: the selling
// screens put their fields back to it after every item.
const QString& zeroAmountText();

// Rounds to cents, ties to even.
Currency roundCents(Currency value);
// quantity x price to cents, ties to even.
Currency lineTotal(double quantity, Currency price);
// "KG": quantity for an amount at the price per kilogram, 2 decimals half away
// from zero; 0 when there is no price per kilogram.
double kgQuantity(Currency amount, Currency pricePerKg);

// Percentage typed in ED_DESC: discount to cents, ties to even.
Currency discountFromPercent(Currency subtotal, double percent);
// Amount typed in C_DESCONTO: percentage to 3 decimals, ties to even; 0 while
// there is no subtotal.
double percentFromDiscount(Currency subtotal, Currency discount);
// The percentage as the counter writes it into ED_DESC ("12,5", "0").
QString percentText(double percent);

// Both comparisons strict: refused only above the operator's limit and above
// the authorized one.
bool discountRefused(double percent, double operatorLimit, double authorizedLimit);
QString discountRefusal(const QString& percentText);

// The lookup's notices of an inactive product and of one out of stock (with
// the settings' leave to sell it anyway).
QString inactiveProductText();
QString noStockText(bool sellBeyondStock);

// Stock refusals and warnings; empty when the check passes.
QString stockRefusal(double quantity, double stock, bool sellBeyondStock, const QString& tipoVenda);
QString minimumStockWarning(double shownStock, double quantity, double minimum, const QString& tipoVenda);
QString repeatedProductRefusal(double alreadyInSale, double quantity, double shownStock, bool sellBeyondStock);

// COD_PROD is an integer: a text that is not one (a long scan) is never read as a code.
bool asProductCode(const QString& text, qint64& code);

// A code of 13 characters or more is a scanned bar code.
inline bool isScannedCode(const QString& code)
{
    return code.trimmed().size() >= 13;
}
// A code longer than 7 characters is a bar code and gets replaced by COD_PROD.
inline bool isBarcodeText(const QString& code)
{
    return code.trimmed().size() > 7;
}

} // namespace sales
