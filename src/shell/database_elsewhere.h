#pragma once
// A program folder copied or moved keeps a config.ini that names the old
// folder's database: the program would work on that file while a database
// sits in its own folder. Pointed out at start, once for each file in use.

#include <QString>

namespace shell {

// inUse: the standalone database opened; inFolder: the program folder's own
// DADOS/CONTROLE.FDB (nothing is said when empty).
void avisarBancoForaDaPasta(const QString& inUse, const QString& inFolder);

} // namespace shell
