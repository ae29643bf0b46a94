/*
 * Hands out the data module's sale datasets by reference, so DM must exist before any call and
 * changes show everywhere.
 */
#include "sales/sale_datasets.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"

namespace sales {

db::ClientDataSet& itensDaVenda()
{
    return *DM->CDS_VENDASR;
}

db::ClientDataSet& mestreDaVenda()
{
    return *DM->CDS_VENDASMESTRE;
}

bool mestreEmEdicao()
{
    const auto s = mestreDaVenda().state();
    // A closed master never counts as being edited.
    return mestreDaVenda().isActive() && (s == db::DataSetState::Insert || s == db::DataSetState::Edit);
}

} // namespace sales
