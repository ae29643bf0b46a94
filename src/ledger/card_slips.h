#pragma once
// Card slips (table CTL_CARTAO): one row per card a sale was paid with. The
// caller holds the transaction; errors of the database are thrown.

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
} // namespace db

namespace ledger {

// TIPO_CCART: "C" credit, "D" debit.
enum class CardKind { Credit, Debit };
QString cardKindCode(CardKind kind);

struct CardSlip {
    qint64 order = 0; // PED_VEND_CCART: the sale order
    QDate issued; // EMISSAO_CCART: the sale's date
    QString card; // NOMECAR_CCART, up to 30
    double value = 0; // VALOR_CCART: the whole amount charged to the card
    int instalments = 1; // N_PARC_CCART: 1 for a debit card
    qint64 cardCode = 0; // COD_CART: AUTCOD_CART of CARTOES, 0 when the card is not registered
    CardKind kind = CardKind::Credit;
    QString holder; // PROPRI_CCART, up to 40; empty writes null
};
// AUTCOD_CCART from the database.
void writeCardSlips(db::Connection& connection, const std::vector<CardSlip>& slips);
// The card slips of a sale order.
void deleteOrderCardSlips(db::Connection& connection, qint64 order);
// The slips of these keys (AUTCOD_CCART); returns how many were deleted.
int deleteCardSlips(db::Connection& connection, const std::vector<qint64>& keys);

} // namespace ledger
