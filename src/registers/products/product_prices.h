#pragma once
// Cost and price arithmetic of the product register, apart from the window so
// that it can be checked with plain numbers. Money results are rounded to the
// cent with an exact half going to the even cent; percentages derived from
// prices are left unrounded.

#include <QString>

#include <optional>

namespace prices {

// x rounded to the cent, ties to the even cent.
double R2(double x);

struct CostBlock {
    double cost = 0; // CUST_PROD
    double ipi = 0; // IPI_PROD, percent (empty counts as 0)
    double freight = 0; // FRETE_PROD, percent
    bool freightOnCostAndIpi = false; // FRETE_SOBRE_CI_PROD = "S"
    double other = 0; // C_EXTRA_PROD, percent
};

struct FinalCost {
    double ipiAmount = 0;
    double freightAmount = 0;
    double finalCost = 0;
};

// Final cost; nothing (nullopt) while the cost is 0.
std::optional<FinalCost> finalCost(const CostBlock& block);

// Term price from the margin over the final cost.
double termFromMargin(double finalCost, double margin);
// Margin of a term price over the final cost, rounded to the cent; nullopt
// when the final cost is 0 (no margin can be derived).
std::optional<double> marginFromTerm(double term, double finalCost);
// Cash price: the term price less the discount.
double cashFromDiscount(double term, double discount);
// Discount that a cash price gives off the term price, unrounded; nullopt
// when the term price is 0.
std::optional<double> discountFromCash(double cash, double term);

struct RetailPrices {
    double term = 0;
    double cash = 0;
};
// The price-update key: term and cash prices from the final cost (taken at
// four decimals), the margin and the discount.
RetailPrices updateFromIndexes(double finalCost, double margin, double discount);

// The stock after an adjustment; nullopt when a subtraction would go below 0.
std::optional<double> adjustedStock(double stock, double quantity, bool add);

// Internal bar code "789001" + code with leading zeros to six digits + the
// EAN-13 check digit; empty for codes outside 1..999999 (they do not fit).
QString internalBarcode(qint64 code);

} // namespace prices
