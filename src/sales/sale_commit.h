#pragma once
// The sale commit: writes a closed sale (master, items, stock, payment rows,
// cash book, a service order's rows) on a connection in one transaction, or
// nothing at all. No window: the closing fills the value, a test builds it.

#include "platform/base/subscription.h"
#include "sales/closed_sale.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
} // namespace db

namespace sales {

// The cash-book history text of a sale (at most 75 characters).
// kind: the sale kind ("Produtos", "Prod/Serv", ...); especie: the species
// as the closing left it; cliente: the customer code (0 = walk-in).
QString cashHistory(const QString& kind, const QString& especie, qint64 cliente, const QString& nomeCliente,
                    qint64 pedido);

// The walk-in customer's name the sale keeps (CLIENTE_AVULSO_VEN).
QString avulsoOf(const ClosedSale& sale);

// The payment's rows of a closed sale, in the commit's order: first the
// receivables or the rotating account with the available credit, later
// (after the stock) the cheques and card slips. Each returns the failure text
// to show, empty when all was written; the caller holds the transaction.
QString writeInstalmentsOf(db::Connection& connection, const ClosedSale& sale);
QString writeChequesAndCardsOf(db::Connection& connection, const ClosedSale& sale);

// A stored products sale that is no longer a pre-sale: another cashier
// concluded it. Holds the sale's row until the caller's transaction ends.
bool concludedElsewhere(db::Connection& connection, qint64 codVenda);
inline const QString kConcludedElsewhere =
    QStringLiteral("Este pedido de venda já foi concluído em outro terminal. Processo cancelado!");

// Each failure of a step, in order, once the transaction is undone; the
// first one decides.
using Reporter = std::function<void(const QString& text)>;
// RolledBack: the failures were reported. ConnectionGone: the connection went
// in a step; the later steps were not tried and that one failure was
// reported (it says nothing was written).
enum class CommitOutcome { Committed, RolledBack, ConnectionGone };
CommitOutcome commitSale(db::Connection& connection, const ClosedSale& sale, const Reporter& report);

// Runs once everything is written, just before the commit (empty: nothing).
// Lets a test stop a run with its writes pending.
std::function<void()>& beforeCommitHook();

// Selling screens follow committed sales to clear themselves.
base::Subscription subscribeSaleCommitted(std::function<void()> listener);
void notifySaleCommitted();

} // namespace sales
