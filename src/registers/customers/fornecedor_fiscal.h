#pragma once
// The fiscal copy of a supplier: the folder of the fiscal database, and the
// copy of the shown supplier into it in one transaction there.

#include <QString>

namespace db {
class ClientDataSet;
}

namespace suppliers {

// Ctrl+F9 in the supplier name: asks for the folder of the fiscal database
// and stores its file in config.ini when it is there.
void configurarBancoFiscal();

// The copy of the current row of forne into the fiscal database, with the
// questions and messages of the copy. True when the row was copied.
bool duplicarNoBancoFiscal(const db::ClientDataSet& forne);

} // namespace suppliers
