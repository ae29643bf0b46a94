#pragma once
// Payables (table PAGAR): the instalments the shop owes its suppliers. The
// caller holds the transaction; errors of the database are thrown.

#include "platform/db/sql_query.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ledger {

struct Payable {
    QDate entered; // DATA_LANC_PAG
    std::optional<qint64> purchase; // COD_COMPRA_PAG: none for a direct entry
    std::optional<qint64> order; // COD_PED_PAG
    qint64 supplier = 0; // COD_FOR_PAG
    QString description; // DESCR_PAG, up to 90
    QString condition; // FORM_PAG: "A Prazo", "A Vista"
    QString number; // N_PARC_PAG: "1" ... "24"
    double value = 0; // VLR_PAG
    QDate due; // VENC_PAG
    QString means; // ESPECIE_PAG: "Duplicata/Boleto", "Cheque", "Cartão de Crédito"
    std::optional<double> paidTotal; // TOTAL_PAG
    QString document; // N_DOC_PAG, up to 12: the invoice of a purchase
    QString category; // CATEGORIA_PAG: a payables category by name
    QString bank; // BANCO, up to 30
    QString protest; // PROTESTA: the protest days and "D" ("5D")
};

// Inserts payables with one prepared statement (LANC_PAG from the database).
class PayableWriter {
public:
    explicit PayableWriter(db::Connection& connection);
    void insert(const Payable& row);

private:
    db::SqlQuery m_insert;
};

} // namespace ledger
