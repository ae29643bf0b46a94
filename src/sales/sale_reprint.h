#pragma once
// The receipt of a concluded sale loaded back into the counter, printed again
// with its payment parts read back from the database.

#include "sales/roll_receipt.h"

#include <QDate>

class TForm_fechaVenda;
class TForm_vendaR;
namespace db {
class Connection;
}

namespace sales {

struct PaymentParts {
    double entrada = 0;
    double crediario = 0; // receivables of the sale but its entry
    double cartao = 0; // card slips of the order on the sale date
    double cheque = 0; // cheques of the order on the sale date
};

// What the sale's rows say was paid, and how.
PaymentParts paymentPartsOf(db::Connection& connection, qint64 venda, qint64 pedido, const QDate& data, double entrada);

// The receipt of the sale in the data module's sale datasets, as the closing
// created for it (not shown) sees it.
receipt::ReceiptData reprintData(const TForm_fechaVenda& closing, const TForm_vendaR& counter);

// The counter's REIMPRIMIR: one copy in the layout of the settings.
void reimprimirVenda(TForm_vendaR& counter);

// Plugs the reprint into the counter.
void registerSaleReprint();

} // namespace sales
