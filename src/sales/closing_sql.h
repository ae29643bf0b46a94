#pragma once
// What the sale commit writes for the closing's payment: the crediário
// receivables, the rotating account, the cheques and the card slips, and the
// customer's available credit. Every value travels as a bound parameter; the
// caller holds the transaction. Each function returns the failure text to
// show, empty when everything was written.

#include "shell/company_data.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace db {
class ClientDataSet;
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

// The instalment list (CDS_PAR_VENDAS) as receivables; the entry row already paid.
QString writeInstalments(db::Connection& connection, const SaleRef& sale, db::ClientDataSet& list);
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

struct ChequeRow {
    QString proprietario;
    QDate bomPara;
    double valor = 0;
    QString banco;
    QString numero;
};
QString writeCheques(db::Connection& connection, const SaleRef& sale, const std::vector<ChequeRow>& cheques,
                     const QString& fone);

struct CardRow {
    QString cartao;
    QString parcelas; // "-1" for a debit card
    double valor = 0;
};
// The code of the first card-table entry of that name, "0" when none.
QString cardCode(const std::array<CartaoEntry, 25>& cartoes, const QString& nome);
QString writeCardParts(db::Connection& connection, const SaleRef& sale, const std::vector<CardRow>& parts,
                       const std::array<CartaoEntry, 25>& cartoes);

} // namespace closing::sql
