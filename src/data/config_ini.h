#pragma once

#include <QString>

#include <functional>

namespace base {
class IniFile;
}

namespace data {

// config.ini in the program folder (found regardless of letter case).
QString configIniPath();

// Writes the values of a first start, key by key in the order the file has
// always had. Returns false when the file cannot be written.
bool writeFirstStartConfig(base::IniFile& ini);

// Firebird's name for a database on a server machine: "SERVER:path".
QString clientDatabaseName(const QString& server, const QString& serverPath);

// Where the database of this machine is, from config.ini in programFolder.
struct DatabaseResolution {
    QString database; // what the connection opens; empty: none
    bool openConfiguration = false; // no usable location: the configuration window opens
    // Standalone: the program folder's own DADOS/CONTROLE.FDB when the
    // configured file is another one; else empty.
    QString otherDatabaseInFolder;
};

// Resolves the database before the first connection: writes the first-start
// file when config.ini is missing, adopts DADOS/CONTROLE.FDB on a first run
// (TIPO_SYS "1", CAMINHO_BD_MAQ the file found), checks the standalone file,
// or builds the client form and asks serverReachable whether it answers.
DatabaseResolution resolveDatabase(const QString& programFolder,
                                   const std::function<bool(const QString& database)>& serverReachable);

// [BANCO] CAMINHOF_BD_MAQ: the fiscal database; empty when the key is missing.
QString fiscalDatabase(const QString& programFolder);

} // namespace data
