#pragma once
// What the service orders read and write. Each write runs in one transaction
// and does all of its steps or none; a failing step names itself in a text
// beginning with "Falha". A write first holds the order's master row and
// compares the stored order with the one the window loaded (its stamp), so a
// second terminal never writes over the first's changes nor moves stock twice.

#include "sales/services/order_values.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace sales::services {

std::optional<OrderHead> readHead(db::Connection& connection, qint64 numero);
std::vector<OrderProduct> readProducts(db::Connection& connection, qint64 numero);
std::vector<OrderService> readServices(db::Connection& connection, qint64 numero);
// The number is used by a stored order.
bool numberTaken(db::Connection& connection, qint64 numero);
// How much of a product the stored order holds (its stock already lowered).
double storedQuantity(db::Connection& connection, qint64 numero, qint64 produto);
// The stored order as one text (master columns, product rows with their
// quantities, service rows); empty when no such order is stored.
QString orderStamp(db::Connection& connection, qint64 numero);

qint64 drawSaleNumber(db::Connection& connection); // SP_GEN_VENDAS_ID
qint64 drawProductKey(db::Connection& connection); // SP_GEN_VENDASDETALHE_ID

enum class Outcome {
    Done,
    Changed, // another terminal changed (or created) the order meanwhile: nothing written
    NotStored, // the row is not in the database: nothing to undo there
    Failed, // a step failed: nothing written
};
struct StoreResult {
    Outcome outcome = Outcome::Done;
    QStringList falhas; // texts to show, in order (Failed)
};

// The operator's text for Outcome::Changed.
QString changedText();

// The state chosen by hand on an order not paid: "SIM" with its date and
// warranty, or "NÃO" with neither.
struct Conclusion {
    QString concluido;
    QDate data;
    QString garantia;
};

struct OrderSave {
    OrderHead head;
    std::vector<OrderProduct> produtos; // every row on screen; those not stored are written
    std::vector<OrderService> servicos; // rows with autocod 0 are written
    QString stamp; // as loaded; empty for an order that was not stored
    int operador = 0;
    std::optional<Conclusion> conclusao; // unset: the stored state stays
};
// The master (insert or update by number; the conclusion date, warranty and
// checklist type stay as stored), the order's sale row when it has none yet,
// the new services, the new product rows and their stock, grade and
// components lowered.
StoreResult saveOrder(db::Connection& connection, const OrderSave& save);

struct ProductRemoval {
    OrderHead head; // the master as the window holds it, written again
    QString stamp;
    OrderProduct row;
    // A concluded order: its sale's stored totals follow.
    bool ajustarVenda = false;
    double comissaoVenda = 0, descontoValor = 0, total = 0, percent = 0;
};
// Deletes the stored row and puts its stock back (product, grade row,
// components); NotStored when the row's key is not in the database.
StoreResult removeProduct(db::Connection& connection, const ProductRemoval& removal);

// Deletes one stored service of the order; NotStored when it is not stored.
StoreResult removeService(db::Connection& connection, qint64 numero, const QString& stamp, qint64 autocod);

// An order not paid, undone: its product rows with their stock back, its
// services, checklist answers, sale row and master.
StoreResult deleteOrder(db::Connection& connection, qint64 numero, const QString& stamp);

// A services-only order is paid on a sale of its own: head.venda (drawn by the
// caller) becomes the order's sale, its VENDAS row is written and the service
// rows carry its number.
StoreResult attachSale(db::Connection& connection, const OrderHead& head, const QString& stamp, int operador);

// After a paid closing: "SIM", the conclusion date and the warranty text.
// Returns the failure text, empty when written.
QString concludeOrder(db::Connection& connection, qint64 numero, const QDate& data, const QString& garantia);

// The order's sale has been paid through the closing (a total above 0 or a
// payment means stored).
bool salePaid(db::Connection& connection, qint64 venda);

} // namespace sales::services
