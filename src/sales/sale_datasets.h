#pragma once
// The sale being built on a selling screen lives in the data module's master
// (CDS_VENDASMESTRE) and items (CDS_VENDASR) until the closing commits it.

namespace db {
class ClientDataSet;
}

namespace sales {

db::ClientDataSet& itensDaVenda();
db::ClientDataSet& mestreDaVenda();
// The master row is being inserted or edited: a sale is being built.
bool mestreEmEdicao();

} // namespace sales
