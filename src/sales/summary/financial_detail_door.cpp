/*
 * Holds the one shared opener, constructed empty on first use.
 */
#include "sales/summary/financial_detail_door.h"

namespace sales::summary {

FinancialDetailOpener& financialDetailOpener()
{
    static FinancialDetailOpener opener;
    return opener;
}

} // namespace sales::summary
