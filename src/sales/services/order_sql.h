#pragma once
// Statements of the service orders. Every value is a bound parameter.

#include <QString>

namespace sales::services::order_sql {

QString head(); // :ORDEM -> every ORDEM_SERV column, NOME_CLIENTE, LIMITECRED_CLI
QString products(); // :ORDEM -> the order's VENDAS_DET rows with the product's name, unit and rates
QString services(); // :ORDEM -> the order's SERVICO rows with DESC_SERV and NOME_TEC
QString numberTaken(); // :ORDEM -> a row when the number is in use
QString lockHead(); // :ORDEM; holds the master row until the transaction ends
QString writeHead(); // ORDEM_SERV_INS
QString saleExists(); // :VENDA
QString insertSale(); // the order's VENDAS row before it is paid
QString insertService(); // SERVICO_INS
QString productStored(); // :AUTOCOD_VD
QString storedQuantity(); // :ORDEM, :PRODUTO -> the sum of QT_VD
QString deleteProduct(); // :AUTOCOD_VD
QString deleteService(); // :AUTOCOD
QString saleTotals(); // :COMISSAO, :DESCONTO, :TOTAL, :PERCENT, :VENDA
QString conclude(); // :CONCLUIDO, :DATA_CON, :GARANTIA, :AUTOCOD
QString servicesSale(); // :VENDA, :ORDEM
QString headSale(); // :VENDA, :ORDEM
QString deleteServices(); // :ORDEM
QString deleteChecklist(); // :ORDEM
QString deleteUnpaidSale(); // :VENDA; only while nothing was paid on it
QString deleteHead(); // :ORDEM
QString paidSale(); // :VENDA -> VLR_TOTAL_VEN, MEIO_PAGTO_VEN

} // namespace sales::services::order_sql
