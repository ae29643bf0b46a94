#pragma once
// The service order's 40-column roll receipt, built as lines from the order
// on screen and printed on the receipt printer after the order is paid.

#include "sales/services/order_values.h"

#include <QStringList>

#include <vector>

namespace sales::services {

struct OrderReceipt {
    QString empresa; // the shop's name as the main window shows it
    QDate abertura;
    QString numero; // as typed
    QString codigoCliente; // as typed; empty prints dashes for the name
    QString nomeCliente;
    QString tipo, item, identificacao, marca, modelo, outras;
    std::vector<OrderProduct> produtos;
    double subProd = 0, descProd = 0, totalProd = 0; // discount as money
    std::vector<OrderService> servicos;
    double subServ = 0, descServ = 0, totalServ = 0;
    QString endereco, bairro, cidadeUf, fone; // the shop's
};

QStringList orderReceiptLines(const OrderReceipt& r);

} // namespace sales::services
