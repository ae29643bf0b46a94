#pragma once
// Received cheques (table CHEQUES_PRE): one row per cheque a sale was paid
// with. The caller holds the transaction; errors of the database are thrown.

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
} // namespace db

namespace ledger {

struct ChequeRow {
    qint64 order = 0; // PED_VEND_CHQ: the sale order it paid
    QDate issued; // EMISSAO_CHQ
    QString owner; // PROPRI_CHQ, up to 60
    QDate goodFor; // BOMPARA_CHQ: may be deposited from then on
    double value = 0; // VALOR_CHQ
    QString bank; // BANCO, a NOME_BANCO of BANCOS
    QString number; // N_CHQ, up to 10, leading zeros kept
    qint64 customer = 0; // CODCLI_CHQ: 0 when the owner is no registered customer
    QString phone; // FONE_CHQ
};
// AUTCOD_CHQ from the database; the status columns stay empty (waiting).
void writeCheques(db::Connection& connection, const std::vector<ChequeRow>& cheques);
// The cheques of a sale order.
void deleteOrderCheques(db::Connection& connection, qint64 order);

} // namespace ledger
