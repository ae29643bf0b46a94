#pragma once
// Putting a backup archive back: the pictures into their folder, or the
// database over the working file (the previous one kept as CONTROLE_ANTIGO.FDB).

#include "platform/db/connection.h"

#include <QString>

#include <stdexcept>

namespace tools {

inline constexpr const char* kPreviousDatabase = "CONTROLE_ANTIGO.FDB";

// A refusal or failure with the text the operator reads.
class RestoreError : public std::runtime_error {
public:
    enum class Kind { Empty, NoDatabase, BadArchive, Failed };
    RestoreError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), kind(kind) {}
    Kind kind;
};

// The pictures archive has "_img" in its path, in any letter case.
bool isImagesArchive(const QString& zipPath);

// Checks the archive before anything is touched: it can be read, has entries,
// every name is bare, and (for the database) one entry is CONTROLE.FDB in any
// letter case. Returns that entry's name (empty for pictures). Throws RestoreError.
QString checkArchive(const QString& zipPath, bool database);

// Extracts the database entry next to databaseFile under a temporary name,
// has the engine validate it whole, then swaps it in: the old file becomes
// CONTROLE_ANTIGO.FDB. On any failure databaseFile is left as it was and
// RestoreError (Failed) is thrown. The caller has closed its connections.
void restoreDatabaseFile(const QString& zipPath, const QString& entry, const QString& databaseFile,
                         const db::ConnectionParams& params);

} // namespace tools
