#pragma once
// Statements of the sale-order lookup: product sales only, every typed value bound.

#include <QDate>
#include <QString>
#include <QVariant>

namespace sales::lookup {

// Search kinds of "PESQUIAR POR:", in list order.
enum Kind { CodigoCliente, NumeroPedido, DataVenda, NomeCliente, NomeAvulso };
QStringList kindCaptions();

struct Statement {
    QString sql;
    QVariant value; // :VALOR; null for every sale
};
// Trimmed, upper-cased text + "%" for the text kinds; the date for DataVenda.
Statement search(Kind kind, const QString& text, const QDate& date);
Statement all();

// The master of one sale (:AUTOCOD_VEN), the same columns as the data module's.
QString saleMaster();
// The customer's name, address and phones (:COD_CLI).
QString customerOfSale();

} // namespace sales::lookup
