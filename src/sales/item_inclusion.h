#pragma once
// The steps of adding a product to the sale being built, shared by the
// selling screens: the first item's master row, the quantity already in the
// sale, the subtotal and the item row itself (the kit check and the grade
// picker have their own files). The sale
// stays in the data module's datasets until the closing commits it.

#include "platform/base/money.h"
#include "platform/base/subscription.h"

#include <QString>

#include <optional>

namespace db {
class ClientDataSet;
class Connection;
class Field;
} // namespace db

namespace sales {

// SUB_TOTAL of the items; 0 while they are closed.
base::Currency saleSubtotal(const db::ClientDataSet& items);

// The fields an item row is written through, found by name.
struct ItemFields {
    explicit ItemFields(const db::ClientDataSet& items);
    db::Field *autocod, *venda, *produto, *grade, *descrGrade, *nome, *und, *quant, *valor, *total, *comissaoAv,
        *comissaoAp, *usaCompos, *codBarra;
};

// The item fields of the items' current opening, found once and again after
// each open (a statement without one of them then fails as a lookup by name
// does, instead of writing to a field that is no column of it): a screen that
// adds an item per scan writes it without a lookup by name.
class KeptItemFields {
public:
    explicit KeptItemFields(db::ClientDataSet& items);
    const ItemFields& get();

private:
    db::ClientDataSet& items_;
    std::optional<ItemFields> fields_;
    base::Subscription opened_;
};

// Sum of QT_VD of the product's rows already in the sale.
double quantityInSale(const db::ClientDataSet& items, qint64 product);
double quantityInSale(const db::ClientDataSet& items, const ItemFields& fields, qint64 product);

// The refusal of a product the sale already holds when that and quantity
// pass the stock shown; empty for a product new to the sale, and when
// selling beyond the stock (the sale is not summed then).
QString repeatedProductInSale(const db::ClientDataSet& items, const ItemFields& fields, qint64 product, double quantity,
                              double shownStock, bool sellBeyondStock);

// A new sale: draws its key, appends the master row with AUTOCOD_VEN and
// MODO_VEN ("ATA" wholesale, else "VAR"); returns the key.
qint64 startSale(db::Connection& connection, db::ClientDataSet& master, bool wholesale);

struct ItemRow {
    qint64 venda = 0; // COD_VD
    qint64 produto = 0;
    QString nome; // the product's name; a grade row adds its description
    QString und, usaCompos, codBarra;
    double quant = 0;
    base::Currency valor; // VLR_VD
    base::Currency total; // TOTAL_VD
    double comissaoAv = 0, comissaoAp = 0;
    int grade = 0;
    QString descrGrade;
};
// Appends and posts one item row.
void appendItem(db::ClientDataSet& items, const ItemRow& row);
void appendItem(db::ClientDataSet& items, const ItemFields& fields, const ItemRow& row);

} // namespace sales
