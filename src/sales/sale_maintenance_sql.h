#pragma once
// Statements of the maintenance of concluded sales. Every value is a bound parameter.

#include <QString>

namespace sales::maintenance_sql {

QString lockSale(); // :VENDA -> the number of its stored items, the sale's row held
QString deleteItem(); // :ITEM
QString updateTotals(); // :DESCONTO, :TOTAL, :PERCENT, :VENDA
QString openRotating(); // :CODIGO -> LANC_REC (the latest open row last)
QString deleteSaleItems(); // :VENDA
QString deleteSale(); // :VENDA

} // namespace sales::maintenance_sql
