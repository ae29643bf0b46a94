#pragma once
// The data module's items query of the counter back on its empty sale.

namespace db {
class ClientDataSet;
}

namespace sales {

// The items query on its standard statement for no sale (number -10), closed:
// the next sale opens it with none of the items of the one before.
void resetSaleItems(db::ClientDataSet& items);

} // namespace sales
