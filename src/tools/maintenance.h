#pragma once
// Rebuilding the database file by a backup and restore cycle, which compacts
// it and rebuilds its indexes. Files beside it: CONTROLE.FBK (the backup),
// CONTROLE_BK.FDB (the rebuilt file), CONTROLE_OLD.FDB (the file as it was).

#include "platform/db/connection.h"

#include <QString>

namespace tools {

// Runs the cycle on databaseFile, which no connection may hold; the rebuilt
// file replaces it only after the engine validated it whole. Returns false
// (with *error) when any step failed; databaseFile is then still the working
// file, unchanged.
bool rebuildDatabase(const db::ConnectionParams& params, const QString& databaseFile, QString* error = nullptr);

} // namespace tools
