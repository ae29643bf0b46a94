/*
 * Puts the items dataset back on its standard statement, closed and pointing at no sale.
 */
#include "sales/sale_items.h"

#include "platform/db/client_dataset.h"
#include "sales/sale_sql.h"

namespace sales {

void resetSaleItems(db::ClientDataSet& items)
{
    items.close();
    items.setCommandText(sql::saleItems());
    items.setParam(QStringLiteral("COD_VD"), -10);
}

} // namespace sales
