#pragma once
// The opening-order document: the order's head and the answers of its
// checklist, with the signature of who opened it (QRP_ABERTURA4 on A4,
// QRP_ABERTURA5 on A5).

#include "platform/report/report.h"
#include "sales/services/order_document.h"

#include <memory>

namespace db {
class Connection;
}

namespace sales::services {

// The checklist answers stored for the order and its customer, read now.
std::unique_ptr<report::Report> openingOrderReport(db::Connection& connection, const OrderDocument& d,
                                                   OrderSheet sheet);

} // namespace sales::services
