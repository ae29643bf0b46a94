#pragma once
// Receivables (table RECEBER) and the customer's available credit: the rows
// sales, the receivables register and settlements write. The caller holds the
// transaction; errors of the database are thrown.

#include "platform/db/kept_query.h"
#include "platform/db/sql_query.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ledger {

// STATUS_ROT of a rotating-credit receivable: open, and closed (settled or
// past its due date); other receivables have none.
inline const QString kRotatingOpen = QStringLiteral("S");
inline const QString kRotatingClosed = QStringLiteral("N");
// MEIO_PAGTO_REC of the rotating account's receivables.
inline const QString kRotatingMeans = QStringLiteral("Cred-Rotativo");

struct Receivable {
    QDate entered; // DATA_LANC_REC
    std::optional<qint64> sale; // CODVENDA_REC: the sale that produced it; none for a direct entry
    std::optional<qint64> order; // CODPED_REC
    qint64 customer = 0; // CODCLI_REC
    QString description; // DESCR_REC
    QString condition; // FORM_PAG: "A PRAZO" or "A VISTA"
    QString means; // MEIO_PAGTO_REC: "Crediário", "Dinheiro", "Duplicata", kRotatingMeans ...
    QString number; // N_PARC: "1", "2" ... "ENT" the down payment
    double value = 0; // VLR_REC
    QDate due; // VENC_REC
    std::optional<double> received; // TOTAL_REC
    QDate paid; // DATAPAG_REC: none (invalid) while open
    std::optional<qint64> seller; // VENDEDOR_REC
    QString rotating; // STATUS_ROT: kRotatingOpen, kRotatingClosed or empty (null)
};

// Inserts receivables with one statement kept prepared on the connection
// (LANC_REC from the database).
class ReceivableWriter {
public:
    explicit ReceivableWriter(db::Connection& connection);
    void insert(const Receivable& row);

private:
    db::KeptQuery m_insert;
};

// Adds `amount` (negative: takes it off) to a receivable's value.
void addToReceivable(db::Connection& connection, qint64 lanc, double amount);
void setRotatingStatus(db::Connection& connection, qint64 lanc, const QString& status);

struct OpenRotating {
    qint64 lanc = 0;
    QDate due;
};
// The customer's open rotating receivable with the latest due date (then key).
std::optional<OpenRotating> latestOpenRotating(db::Connection& connection, qint64 customer);

// The sale's instalments that lowered the customer's available credit: not the
// entry, not the rotating account, not settled. 0 when none.
double openSaleInstalments(db::Connection& connection, qint64 sale);
// Deletes the sale's receivables but the rotating account's.
void deleteSaleReceivables(db::Connection& connection, qint64 sale);

// Lowers the customer's available credit (SALDO_CRED) by `amount` through
// AT_SLDCRED; a negative amount gives credit back.
void lowerAvailableCredit(db::Connection& connection, qint64 customer, double amount);
// The customer has a credit limit (LIMITECRED_CLI above 0).
bool hasCreditLimit(db::Connection& connection, qint64 customer);

} // namespace ledger
