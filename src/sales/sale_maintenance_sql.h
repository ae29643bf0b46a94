#pragma once
// Statements of the maintenance of concluded sales. Every value is a bound parameter.

#include <QString>

namespace sales::maintenance_sql {

QString deleteItem(); // :ITEM
QString updateTotals(); // :DESCONTO, :TOTAL, :PERCENT, :VENDA
QString openRotating(); // :CODIGO -> LANC_REC (the latest open row last)
QString lowerRotating(); // :VALOR, :LANC, :CLIENTE
QString creditLimit(); // :CLIENTE -> LIMITECRED_CLI
QString restoreCredit(); // AT_SLDCRED(:COD_CLI, :VLR_DUPL)
QString deleteCheques(); // :PEDIDO
QString deleteCards(); // :PEDIDO
QString openInstalments(); // :VENDA -> TOTAL_VLR
QString deleteReceivables(); // :VENDA
QString cashEntry(); // :SEQ -> ESPECIE, VALOR, SEQ
QString deleteCash(); // :SEQ
QString newCashKey(); // -> ID
QString insertCash(); // CAIXA_INS
QString deleteSaleItems(); // :VENDA
QString deleteSale(); // :VENDA

} // namespace sales::maintenance_sql
