#pragma once

#include "purchasing/purchase_store.h"

#include <memory>

namespace report {
class Report;
}

// The order sheet: the shop's heading, the order's data and one line per item.
std::unique_ptr<report::Report> relatorioPedido(const purchasing::OrderHeader& order,
                                                const std::vector<purchasing::OrderLine>& items,
                                                const QString& parcelas);
