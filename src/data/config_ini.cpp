#include "data/config_ini.h"

#include "data/config_keys.h"

#include "platform/base/ini_file.h"
#include "platform/base/paths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace data {
namespace {

struct IniEntry {
    cfg::Key key;
    const char* value; // UTF-8
};

// Written in this order when config.ini is missing.
constexpr IniEntry kFirstStart[] = {
    {cfg::TIPO_SYS, ""},      {cfg::CAMINHO_BD_MAQ, ""},     {cfg::CAMINHO_BD_SERV, ""},
    {cfg::SERVIDOR, ""},      {cfg::USAR_IMPRI, "0"},        {cfg::LIMITE_ESQ, "30"},
    {cfg::LIMITE_SUP, "20"},  {cfg::TAM_FONTE, "9"},         {cfg::TIPO_PAPEL, "PAPEL A5"},
    {cfg::AVISO_APAGAR, "1"}, {cfg::TIPOVCARTAO, "A PRAZO"}, {cfg::TIPOVCHEQUE, "A PRAZO"},
    {cfg::VD, "0"},           {cfg::IMPRI_VIAS, "1"},        {cfg::MENSAGEM, "Obrigado pela preferência!"},
    {cfg::IMPRI_END, "0"},
};

// "C:\..." or "C:/...": a path of a Windows machine, never a file here.
bool hasDriveLetter(const QString& path)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return drive.match(path).hasMatch();
}

// The existing file a stored path names on this machine, or empty.
QString existingFile(const QString& storedPath)
{
    if (storedPath.trimmed().isEmpty() || hasDriveLetter(storedPath))
        return {};
    const QString resolved = base::resolvePath(storedPath);
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

} // namespace

QString configIniPath()
{
    return base::resolvePath(QStringLiteral("config.ini"));
}

bool writeFirstStartConfig(base::IniFile& ini)
{
    for (const IniEntry& entry : kFirstStart) {
        if (!cfg::write(ini, entry.key, QString::fromUtf8(entry.value)))
            return false;
    }
    return true;
}

QString clientDatabaseName(const QString& server, const QString& serverPath)
{
    return server.trimmed() + u':' + serverPath.trimmed();
}

DatabaseResolution resolveDatabase(const QString& programFolder,
                                   const std::function<bool(const QString&)>& serverReachable)
{
    base::IniFile ini(base::resolvePath(programFolder, QStringLiteral("config.ini")));
    if (!ini.exists())
        writeFirstStartConfig(ini);

    const QString tipoSys = cfg::read(ini, cfg::TIPO_SYS);
    const QString localFile = base::resolvePath(programFolder, QStringLiteral("DADOS/CONTROLE.FDB"));

    // First run with the database delivered next to the program: adopt it.
    // The path stored is the file found, so the next start opens it as is.
    if (tipoSys.isEmpty() && QFileInfo(localFile).isFile()) {
        cfg::write(ini, cfg::TIPO_SYS, QStringLiteral("1"));
        cfg::write(ini, cfg::CAMINHO_BD_MAQ, localFile);
        return {localFile, false};
    }
    if (tipoSys.isEmpty())
        return {{}, true};

    if (tipoSys == QLatin1String("1")) {
        const QString file = existingFile(cfg::read(ini, cfg::CAMINHO_BD_MAQ));
        if (file.isEmpty())
            return {{}, true};
        // A folder copied or moved keeps the old folder's path.
        const QString inFolder = QFileInfo(localFile).canonicalFilePath();
        const bool other = !inFolder.isEmpty() && QFileInfo(file).canonicalFilePath() != inFolder;
        return {file, false, other ? inFolder : QString()};
    }

    // Client: the server's file in Firebird's remote form. A share cannot be
    // probed for the file from here, so the server is asked by attaching.
    const QString server = cfg::read(ini, cfg::SERVIDOR);
    const QString serverPath = cfg::read(ini, cfg::CAMINHO_BD_SERV);
    if (server.trimmed().isEmpty() || serverPath.trimmed().isEmpty())
        return {{}, true};
    const QString remote = clientDatabaseName(server, serverPath);
    if (serverReachable && serverReachable(remote))
        return {remote, false};
    return {{}, true};
}

QString fiscalDatabase(const QString& programFolder)
{
    const base::IniFile ini(base::resolvePath(programFolder, QStringLiteral("config.ini")));
    const QString stored = cfg::read(ini, cfg::CAMINHOF_BD_MAQ).trimmed();
    // A local file is found regardless of letter case; "server:path" and
    // Windows drive paths go to the connection as written.
    if (stored.isEmpty() || stored.contains(u':'))
        return stored;
    return base::resolvePath(programFolder, stored);
}

} // namespace data
