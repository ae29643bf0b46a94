#pragma once
// What purchasing writes and reads. Every value travels as a bound parameter;
// the writers that touch stock run inside one transaction each.

#include "ledger/instalment_plan.h"
#include "purchasing/purchase_math.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace purchasing {

// Stored when an item has no expiry date; every reader treats it as none.
QDate zeroDate();
bool isNoExpiry(const QDate& date);

struct PurchaseHeader {
    int key = 0; // AUTOCOD_COM; 0 until drawn
    QDate arrival;
    int orderNo = 0, docNo = 0;
    QString condition, means;
    int supplier = 0;
    QString supplierName;
    QString freightType;
    double freightValue = 0, freightPct = 0;
    double total = 0;
    int instalments = 0;
};

struct PurchaseLine {
    int itemKey = 0; // AUTOCOD_CD once stored
    int product = 0;
    QString name;
    double qt = 0, cost = 0, finalCost = 0, ipiPct = 0, freightPct = 0, otherPct = 0;
    QDate expiry; // null: none
    QString batch;
    int grade = 0; // GRADE.AUTOCOD_GD, 0 without grade
};

std::vector<ReceiptItem> receiptItems(const std::vector<PurchaseLine>& lines);

// Messages of the statements that failed and were passed over.
using Reporter = std::function<void(const QString&)>;

int drawPurchaseKey(db::Connection& c);
int drawOrderKey(db::Connection& c);

struct ProductForPurchase {
    QString name, useGrade;
    double cost = 0, finalCost = 0, ipi = 0, freight = 0, other = 0;
    bool freightOnIpiBase = false;
};
std::optional<ProductForPurchase> readProduct(db::Connection& c, int code);
std::optional<QString> supplierName(db::Connection& c, int code);

struct GradeRow {
    int key = 0;
    QString description;
    double stock = 0;
};
std::vector<GradeRow> gradeRows(db::Connection& c, int product);

// Stock and cost update of a purchase; each failing statement is reported and
// passed over. Runs in the caller's transaction.
void updateStock(db::Connection& c, const PurchaseHeader& h, const std::vector<PurchaseLine>& lines, bool useExpiry,
                 const Reporter& report);

// Writes the master row and its items (the key must be drawn). throws db::Error
void storePurchase(db::Connection& c, const PurchaseHeader& h, const std::vector<PurchaseLine>& lines);

// Header values a concluded purchase stores: total, count, freight index/value.
void settleHeader(PurchaseHeader& h, const std::vector<PurchaseLine>& lines, double total, int count);

// Direct conclusion: stock, grade, costs, items and master as one whole.
// true when committed; false after a rollback (nothing changed).
bool concludeDirect(db::Connection& c, PurchaseHeader& h, const std::vector<PurchaseLine>& lines, bool useExpiry,
                    const Reporter& report);

struct PayablesInput {
    std::vector<ledger::PlannedInstalment> plan;
    QString bank, protest; // protest already with its "D"
    double total = 0;
};
inline constexpr int kBankLength = 30;
// Conclusion with payables; same whole as concludeDirect plus the instalments. The
// header's freight % and value stay as typed.
bool concludeWithPayables(db::Connection& c, PurchaseHeader& h, const std::vector<PurchaseLine>& lines,
                          const PayablesInput& input, bool useExpiry, const Reporter& report);

// A stored purchase with its items.
std::optional<PurchaseHeader> loadPurchase(db::Connection& c, int key, std::vector<PurchaseLine>& lines);

// Deletes the whole purchase, taking the quantities of the items stored back
// out of stock. true when committed.
bool deletePurchase(db::Connection& c, const PurchaseHeader& h, const Reporter& report);

// What was to be deleted is no longer stored (another terminal deleted it).
class AlreadyDeleted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deletes one item of a stored purchase in one transaction; when it was the last
// the purchase goes too (`purchaseGone`), else the master is settled again.
// throws db::Error or AlreadyDeleted (nothing changed).
void deleteStoredItem(db::Connection& c, PurchaseHeader& h, std::vector<PurchaseLine>& lines, int index,
                      bool& purchaseGone);

// ---- purchase orders ----
struct OrderHeader {
    int key = 0;
    QString number; // N_PEDM
    QDate date;
    int supplier = 0;
    QString supplierName;
    QString freightType;
    double freightPct = 0, freightValue = 0, total = 0;
    int instalments = 0;
    QDate arrived;
    QString notes;
    bool stored = false; // read from the database (or saved): saving it again needs the row
};
struct OrderLine {
    int itemKey = 0;
    int product = 0;
    QString description;
    double qt = 0, cost = 0, finalCost = 0, freightValue = 0;
    int grade = 0;
    double total() const { return qt * finalCost; }
};
// Totals and freight the order stores at saving.
void settleOrder(OrderHeader& h, const std::vector<OrderLine>& lines);
// Master and items (the items replace the stored ones) in one transaction.
// throws db::Error, or AlreadyDeleted for a stored order that is gone.
void saveOrder(db::Connection& c, const OrderHeader& h, const std::vector<OrderLine>& lines);
std::optional<OrderHeader> loadOrder(db::Connection& c, int key, std::vector<OrderLine>& lines);
// Deletes one item of a stored order and stores its new totals, in one
// transaction; `lines` become the items still stored. throws db::Error, or
// AlreadyDeleted when the item or the order is gone (nothing changed).
void deleteOrderItem(db::Connection& c, OrderHeader& h, std::vector<OrderLine>& lines, int index);
// Items and order in one transaction. throws db::Error
void deleteOrder(db::Connection& c, int key);

enum class Arrival { All, Arrived, Open };
struct AnalysisRow {
    int key = 0;
    QDate date;
    QString number, supplierName;
    double freight = 0, total = 0;
    int instalments = 0;
    QDate arrived;
    OrderInstalments parcels;
};
struct AnalysisTotals {
    double total = 0, freight = 0, withFreight = 0, withoutFreight = 0;
};
std::vector<AnalysisRow> analyseOrders(db::Connection& c, const QDate& from, const QDate& to, Arrival arrival,
                                       std::optional<int> supplier, AnalysisTotals* totals = nullptr);
struct SupplierEntry {
    int code = 0;
    QString name;
};
std::vector<SupplierEntry> suppliers(db::Connection& c);

// ---- purchase search ----
enum class SearchField { SupplierName, Invoice };
struct FoundPurchase {
    int key = 0, invoice = 0, supplier = 0;
    QDate date;
    QString supplierName;
    double total = 0;
};
std::vector<FoundPurchase> searchPurchases(db::Connection& c, SearchField field, const QString& text);
std::vector<FoundPurchase> purchasesOn(db::Connection& c, const QDate& date);
std::vector<FoundPurchase> allPurchases(db::Connection& c);
double sumOf(const std::vector<FoundPurchase>& rows);

} // namespace purchasing

namespace purchasing {

// ---- purchase summary ----
struct SummaryFilter {
    QDate from, to;
    QString condition; // "A PRAZO" / "A VISTA"; empty: all
    QString means; // MEIO_PAGTO_COM; empty: all
    QString supplier; // NOMFOR_COM; empty: all
};
struct SummaryRow {
    int key = 0, supplier = 0, invoice = 0, instalments = 0;
    QDate date;
    QString condition, means, supplierName;
    double total = 0, freightValue = 0, freightPct = 0;
};
std::vector<SummaryRow> purchaseSummary(db::Connection& c, const SummaryFilter& f);
struct SummaryProduct {
    int code = 0;
    QString name;
    double qt = 0, finalCost = 0;
};
std::vector<SummaryProduct> purchaseProducts(db::Connection& c, int purchase);
// The first day of the month (1..12) of the year.
QDate monthStart(int month, int year);

} // namespace purchasing
