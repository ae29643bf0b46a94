#pragma once
// A new PRODUTOS row made from a stored product: the duplicate (same
// database, another name) and the fiscal copy (the fiscal database). Every
// value travels as a bound parameter.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace product_copy {

// The columns both copies insert.
const QStringList& columns();

using Row = QHash<QString, QVariant>;

// The stored product's values of columns() and DATA_ULT_COMPRA_PROD; empty
// when the code does not exist.
Row readSource(db::Connection& connection, qint64 code);

// The duplicate's row: new key, name and opening stock; USAR_PROD "S";
// DATA_ATUAL_PC_PROD from the last purchase date.
Row duplicateRow(const Row& source, qint64 key, const QString& name, double stock);

struct FiscalValues {
    QString name;
    double stock = 0;
    double cost = 0; // CUST_PROD and CUSTF_PROD
    double ipi = 0;
    QVariant margin; // ML_PRAZO_PROD (null when not typed)
    double term = 0; // PV_PRAZO_PROD
    QVariant discount; // DESC_MAX_PROD (null when not typed)
    double cash = 0; // PV_VISTA_PROD
};
Row fiscalRow(const Row& source, qint64 key, const FiscalValues& values);

// Inserts the row into PRODUTOS (inside the caller's transaction, if any).
void insert(db::Connection& connection, const Row& row);

// A new key from SP_GEN_PRODUTOS_ID.
qint64 newKey(db::Connection& connection);

// The key of the fiscal copy: the product's own code when it is free there,
// else a new fiscal key. When the own code is kept and is not below the
// highest fiscal code (that being at least 1), the fiscal generator is moved
// to it first.
qint64 fiscalKey(db::Connection& fiscal, qint64 code);

// A product already stored under that exact name.
bool nameExists(db::Connection& connection, const QString& name);

} // namespace product_copy
