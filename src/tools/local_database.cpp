/*
 * Finds the database file behind the main connection, and closes that connection for a while so
 * the file can be worked on, opening it again with the parameters it had.
 */
#include "tools/local_database.h"

#include "data/connection_params.h"
#include "data/unt_mod.h"

#include <QFileInfo>

namespace tools {

QString localDatabaseFile(const TDM& dm)
{
    // While the connection is open its own parameters count; conexDatabase serves only when it is
    // closed.
    const QString database = dm.CONEX.isOpen() ? dm.CONEX.params().database : dm.conexDatabase;
    // A client's "SERVER:path" is no file here.
    return !database.isEmpty() && QFileInfo(database).isFile() ? QFileInfo(database).absoluteFilePath() : QString();
}

QString clientModeText()
{
    return QStringLiteral(
        "Essa operação só pode ser feita no computador onde está o banco de dados (QUIRANOVA funcionando como "
        "Servidor/Local).\nEste computador funciona como Cliente: execute-a no servidor.");
}

QString otherAttachmentsText()
{
    return QStringLiteral(
        "Existem outras conexões abertas com o banco de dados (outras máquinas ou programas usando o QUIRANOVA).\n"
        "Feche o QUIRANOVA nas demais máquinas e tente novamente.");
}

db::ConnectionParams serviceParams(const TDM& dm)
{
    db::ConnectionParams params = dm.CONEX.isOpen() ? dm.CONEX.params() : data::connectionParamsFor(dm.conexDatabase);
    return params;
}

// The parameters are copied before the close, because serviceParams would otherwise fall back on
// conexDatabase.
ConnectionPause::ConnectionPause(TDM& dm) : dm_(dm), params_(serviceParams(dm))
{
    dm_.CDS_PRODUTOS->close();
    dm_.CONEX.close();
    paused_ = true;
}

ConnectionPause::~ConnectionPause()
{
    // An exception leaving a destructor would end the program.
    try {
        resume();
    } catch (...) {
        // The windows open the connection again when they need it.
    }
}

void ConnectionPause::resume()
{
    if (!paused_)
        return;
    // Cleared before the attempt, so that the destructor does not repeat an open that has just
    // failed.
    paused_ = false;
    if (!dm_.CONEX.isOpen())
        dm_.CONEX.open(params_);
}

} // namespace tools
