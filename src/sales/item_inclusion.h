#pragma once
// The steps of adding a product to the sale being built, shared by the
// selling screens: the first item's master row, the quantity already in the
// sale, the subtotal and the item row itself (the kit check and the grade
// picker have their own files). The sale
// stays in the data module's datasets until the closing commits it.

#include "platform/base/money.h"

#include <QString>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace sales {

// SUB_TOTAL of the items; 0 while they are closed.
base::Currency saleSubtotal(const db::ClientDataSet& items);

// Sum of QT_VD of the product's rows already in the sale.
double quantityInSale(const db::ClientDataSet& items, qint64 product);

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

} // namespace sales
