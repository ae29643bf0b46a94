#pragma once
// What the sale commit writes for the closing's payment, through the ledger:
// the crediário receivables, the rotating account, the cheques and the card
// slips, and the customer's available credit. The caller holds the
// transaction. Each function returns the failure text to show, empty when
// everything was written.

#include "sales/closed_sale.h"
#include "shell/company_data.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace db {
class Connection;
} // namespace db

namespace closing::sql {

struct SaleRef {
    qint64 cod_venda = 0;
    qint64 pedido = 0; // order number (ed_pedido, else the sale code)
    qint64 cliente = 0;
    qint64 vendedor = 0;
    QDate data_venda; // the sale date (today when none was given)
};

// The crediário plan as receivables; the entry row already paid.
QString writeInstalments(db::Connection& connection, const SaleRef& sale,
                         const std::vector<sales::ClosedInstalment>& plan);
// Lowers the customer's available credit (AT_SLDCRED).
QString lowerCredit(db::Connection& connection, qint64 cliente, double amount);

struct RotatingResult {
    QString failure;
    bool opened = false; // a new receivable was opened
    qint64 closedKey = 0; // the open receivable that was closed, 0 when none
    QDate due; // due date of the receivable that got the purchase
};
// Adds the purchase to the customer's open rotating receivable, or closes an
// overdue one and opens the next.
RotatingResult updateRotatingAccount(db::Connection& connection, const SaleRef& sale, double amount, int dueDay,
                                     const QString& meioPagto, bool semLimite);

QString writeCheques(db::Connection& connection, const SaleRef& sale, const std::vector<sales::ClosedCheque>& cheques,
                     const QString& fone);

// The code of the first card-table entry of that name, "0" when none.
QString cardCode(const std::array<CartaoEntry, 25>& cartoes, const QString& nome);
// The card parts with a value.
QString writeCardParts(db::Connection& connection, const SaleRef& sale,
                       const std::vector<sales::ClosedCardPart>& parts);

} // namespace closing::sql
