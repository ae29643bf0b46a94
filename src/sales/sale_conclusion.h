#pragma once
// The closing's Concluir: the closed sale the closing filled goes to the
// commit; after it the receipt, the message and the screens made ready for
// the next sale.

#include "sales/closed_sale.h"

#include <functional>

class TForm_fechaVenda;

namespace db {
class ClientDataSet;
} // namespace db

namespace sales {

// The counter's sale as the data module holds it: its items and its master.
std::vector<SaleItem> saleItemsOf(db::ClientDataSet& items);
SaleMaster saleMasterOf(db::ClientDataSet& master);

// Commits a closed sale (completed with the session's operator, the data
// module's items and master and the selling screen's hand-over); once
// committed: fecharTela, the receipt, the message, the selling screens and
// limparTela made ready for the next sale. True when committed.
bool concluir(ClosedSale sale, const std::function<void()>& fecharTela, const std::function<void()>& limparTela);
// The same for a closing whose checks passed.
bool concluirVenda(TForm_fechaVenda& closing);

// Plugs the commit into the closing's Concluir, and the reprint into the
// counter's REIMPRIMIR.
void registerSaleCommit();

} // namespace sales
