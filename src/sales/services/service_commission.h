#pragma once
// The technician's commission on one service row, in money: his rate on the
// service's total less the order's services discount, to the cent.

namespace sales::services {

// total: TOTAL_SERV; descontoPct: DESC_COMISS; indice: the technician's rate.
double technicianCommission(double total, double descontoPct, double indice);

} // namespace sales::services
