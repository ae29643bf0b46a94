#pragma once
// The backup archives and their copies in the target folders.

#include "platform/db/connection.h"

#include <QString>

namespace tools {

inline constexpr const char* kDatabaseEntry = "CONTROLE.FDB";
inline constexpr const char* kDatabaseArchive = "BackupQnova.zip";
inline constexpr const char* kImagesArchive = "BackupQnova_IMG.zip";
inline constexpr const char* kImagesArchiveCopy = "BackupQnova_img.zip";

// zipPath holding one entry "CONTROLE.FDB": a consistent copy of the live
// database, taken by a backup and a restore through the Services API (the file
// itself may be changing while it is read). Throws on failure; an earlier
// archive stays as it was.
void makeDatabaseArchive(const db::ConnectionParams& params, const QString& databaseFile, const QString& zipPath);

// zipPath holding every file directly in imagesFolder (none when it is
// missing or empty). Throws archive::Error.
void makeImagesArchive(const QString& imagesFolder, const QString& zipPath);

// Copies file into folder as name: to a temporary name first, renamed only
// when the whole copy succeeded. False when any step failed.
bool copyIntoFolder(const QString& file, const QString& folder, const QString& name);

} // namespace tools
