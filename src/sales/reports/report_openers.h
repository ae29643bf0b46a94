#pragma once
// The RELATÓRIOS menu items whose panels sit on the class window: sales,
// purchases, services, product and customer performance.

namespace sales::reports {

void registerReportOpeners();

} // namespace sales::reports
