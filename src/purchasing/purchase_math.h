#pragma once

#include <QDate>
#include <QString>
#include <vector>

// Cost, total and instalment arithmetic of purchase orders and goods receipt.
namespace purchasing {

// Order line: every extra is taken on the plain cost.
struct OrderLineCost {
    double ipiValue = 0, otherValue = 0, freightValue = 0, finalCost = 0;
};
OrderLineCost orderFinalCost(double cost, double ipiPct, double freightPct, double otherPct);

// Goods-receipt line; freightOnIpiBase is the product's FRETE_SOBRE_CI_PROD = "S".
struct ReceiptLineCost {
    double ipiValue = 0, freightValue = 0, otherValue = 0, finalCost = 0;
    bool changed = false; // false when the unit cost is 0: the typed final cost stays
};
ReceiptLineCost receiptFinalCost(double cost, double ipiPct, double freightPct, double otherPct, bool freightOnIpiBase);

struct ReceiptItem {
    double qt = 0, cost = 0, finalCost = 0, ipiPct = 0, freightPct = 0, otherPct = 0;
};
struct ReceiptTotals {
    double products = 0; // CUST_U_TOTAL
    double finalCost = 0; // CUST_F_TOTAL
    double otherCosts = 0; // CUST_O_TOTAL: one unit of each item
    double ipi = 0; // CUSTO_U_COM_IPI
    double note() const { return products + ipi; }
};
double unitIpiValue(double ipiPct, double cost); // VLRIPI_CD
ReceiptTotals receiptTotals(const std::vector<ReceiptItem>& items);

// FRETE_VLR of a concluded purchase when its first item has a freight %.
double purchaseFreightValue(const ReceiptTotals& totals);

// Order analysis instalments; `ok` false when the count is 0 or less.
struct OrderInstalments {
    bool ok = false;
    double withFreight = 0, withoutFreight = 0;
};
OrderInstalments orderInstalments(double total, double freight, int count);

// "#0000": at least four digits; empty or non-numeric text reads as 0.
QString orderNumberText(const QString& typed);

// Instalment amounts of the payables plan.
struct PlanAmounts {
    double first = 0, others = 0;
};
PlanAmounts planAmounts(double total, int count);
double othersAfterFirst(double total, double first, int count);

} // namespace purchasing
