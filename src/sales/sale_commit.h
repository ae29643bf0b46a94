#pragma once
// The sale commit: writes a sale the closing has checked (master, items,
// stock, payment rows, cash book) in one transaction, or nothing at all.

#include "platform/base/subscription.h"
#include "sales/sale_reprint.h"

#include <QString>

#include <functional>

class TForm_fechaVenda;

namespace sales {

// The cash-book history text of a sale (at most 75 characters).
// kind: the sale kind ("Produtos", "Prod/Serv", ...); especie: the species
// as the closing left it; cliente: the customer code (0 = walk-in).
QString cashHistory(const QString& kind, const QString& especie, qint64 cliente, const QString& nomeCliente,
                    qint64 pedido);

// Runs the commit for a closing whose checks passed. Returns true when the
// sale was committed.
bool concluirVenda(TForm_fechaVenda& closing);

// Plugs the commit into the closing's Concluir, and the reprint into the
// counter's REIMPRIMIR.
void registerSaleCommit();

// Runs once everything is written, just before the commit (empty: nothing).
// Lets a test stop a run with its writes pending.
std::function<void()>& beforeCommitHook();

// Selling screens follow committed sales to clear themselves.
base::Subscription subscribeSaleCommitted(std::function<void()> listener);

} // namespace sales
