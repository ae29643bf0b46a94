#pragma once
// The steps of adding a product to the sale being built, shared by the
// selling screens: the kit check, the first item's master row, the grade
// shares, the quantity already in the sale and the item row itself. The sale
// stays in the data module's datasets until the closing commits it.

#include "platform/base/money.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace sales {

// SUB_TOTAL of the items; 0 while they are closed.
base::Currency saleSubtotal(const db::ClientDataSet& items);

// Sum of QT_VD of the product's rows already in the sale.
double quantityInSale(const db::ClientDataSet& items, qint64 product);

// The kit's components short for `quantity` kits: asks whether to go on and,
// when stock may not go negative, refuses. True when the item must not be added.
bool kitRefused(db::Connection& connection, qint64 product, double quantity);

// A new sale: draws its key, appends the master row with AUTOCOD_VEN and
// MODO_VEN ("ATA" wholesale, else "VAR"); returns the key.
qint64 startSale(db::Connection& connection, db::ClientDataSet& master, bool wholesale);

struct GradeShare {
    int grade = 0; // AUTOCOD_GD
    QString descricao; // DESCRICAO_GD
    double quant = 0;
};
// For a product with grade rows, the picker's shares of the typed quantity;
// none when the product has no grade rows or the picker is not in the build.
std::optional<std::vector<GradeShare>> askGradeShares(db::Connection& connection, qint64 product,
                                                      const QString& quantity, const QString& tag);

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
// Appends and posts one item row (one grid refresh).
void appendItem(db::ClientDataSet& items, const ItemRow& row);

} // namespace sales
