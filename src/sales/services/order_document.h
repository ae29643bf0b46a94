#pragma once
// What the printed order documents show: the order as the window holds it,
// with its totals, and the shop's heading.

#include "sales/services/order_values.h"

#include <vector>

namespace report {
class Band;
}

namespace sales::services {

enum class OrderSheet { A4, A5 };

struct OrderDocument {
    OrderHead head; // garantia: the warranty chosen
    std::vector<OrderProduct> produtos;
    std::vector<OrderService> servicos;
    double subProd = 0, descProd = 0, totalProd = 0; // discounts in money
    double subServ = 0, descServ = 0, totalServ = 0;
    QString empresa; // the shop's name as the main window shows it
    QString operador; // who prints
};

// Content width of the sheet (mm between the margins).
qreal sheetWidth(OrderSheet sheet);
// The heading both documents share: logo, shop, order, customer and item.
// Returns the height used (mm).
qreal addOrderHeading(report::Band& band, const OrderDocument& d, OrderSheet sheet, const QString& titulo);

} // namespace sales::services
