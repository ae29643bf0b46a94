#include "data/config_ini.h"

#include "platform/base/ini_file.h"
#include "platform/base/paths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace data {
namespace {

const QString kBanco = QStringLiteral("BANCO");
const QString kTipoSys = QStringLiteral("TIPO_SYS");
const QString kCaminhoMaq = QStringLiteral("CAMINHO_BD_MAQ");
const QString kCaminhoServ = QStringLiteral("CAMINHO_BD_SERV");
const QString kServidor = QStringLiteral("SERVIDOR");
const QString kCaminhoFiscal = QStringLiteral("CAMINHOF_BD_MAQ");

struct IniEntry {
    const char* section;
    const char* key;
    const char* value;  // UTF-8
};

// Written in this order when config.ini is missing.
constexpr IniEntry kFirstStart[] = {
    {"BANCO", "TIPO_SYS", ""},
    {"BANCO", "CAMINHO_BD_MAQ", ""},
    {"BANCO", "CAMINHO_BD_SERV", ""},
    {"BANCO", "SERVIDOR", ""},
    {"IMPRESSAO", "USAR_IMPRI", "0"},
    {"IMPRESSAO", "LIMITE_ESQ", "30"},
    {"IMPRESSAO", "LIMITE_SUP", "20"},
    {"IMPRESSAO", "TAM_FONTE", "9"},
    {"IMPRESSAO", "TIPO_PAPEL", "PAPEL A5"},
    {"EXTRA", "AVISO_APAGAR", "1"},
    {"EXTRA", "TIPOVCARTAO", "A PRAZO"},
    {"EXTRA", "TIPOVCHEQUE", "A PRAZO"},
    {"EXTRA", "VD", "0"},
    {"IMPRESSAO", "IMPRI_VIAS", "1"},
    {"IMPRESSAO", "MENSAGEM", "Obrigado pela preferência!"},
    {"IMPRESSAO", "IMPRI_END", "0"},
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
        if (!ini.writeString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                             QString::fromUtf8(entry.value)))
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

    const QString tipoSys = ini.readString(kBanco, kTipoSys);
    const QString localFile = base::resolvePath(programFolder, QStringLiteral("DADOS/CONTROLE.FDB"));

    // First run with the database delivered next to the program: adopt it.
    // The path stored is the file found, so the next start opens it as is.
    if (tipoSys.isEmpty() && QFileInfo(localFile).isFile()) {
        ini.writeString(kBanco, kTipoSys, QStringLiteral("1"));
        ini.writeString(kBanco, kCaminhoMaq, localFile);
        return {localFile, false};
    }
    if (tipoSys.isEmpty())
        return {{}, true};

    if (tipoSys == QLatin1String("1")) {
        const QString file = existingFile(ini.readString(kBanco, kCaminhoMaq));
        return file.isEmpty() ? DatabaseResolution{{}, true} : DatabaseResolution{file, false};
    }

    // Client: the server's file in Firebird's remote form. A share cannot be
    // probed for the file from here, so the server is asked by attaching.
    const QString server = ini.readString(kBanco, kServidor);
    const QString serverPath = ini.readString(kBanco, kCaminhoServ);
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
    const QString stored = ini.readString(kBanco, kCaminhoFiscal).trimmed();
    // A local file is found regardless of letter case; "server:path" and
    // Windows drive paths go to the connection as written.
    if (stored.isEmpty() || stored.contains(u':'))
        return stored;
    return base::resolvePath(programFolder, stored);
}

} // namespace data
