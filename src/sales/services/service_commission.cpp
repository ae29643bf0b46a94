/*
 * Computes a commission from a total, a discount percentage and a rate percentage, rounding once,
 * at the end.
 */
#include "sales/services/service_commission.h"

#include "sales/sale_rules.h"

namespace sales::services {

double technicianCommission(double total, double descontoPct, double indice)
{
    // Total 200, discount 10 and rate 5 give 180, then 9.00.
    const double valorFinal = total - total * descontoPct / 100;
    return roundCents(Currency::fromDouble(valorFinal * indice / 100)).toDouble();
}

} // namespace sales::services
