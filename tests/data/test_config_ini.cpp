/*
 * Tries out how the program finds its database from config.ini, using real files in a temporary
 * program folder. Most tests write a config.ini or leave it out, call resolve, and compare the
 * database returned, the flag that asks for the configuration window and sometimes the file as it
 * is afterwards. Standalone mode (TIPO_SYS=1) looks for a file on disk, while client mode hands a
 * server:path name to a callback, so no server is needed. The last tests cover the fiscal
 * database's key and the text changes made to network and photo paths.
 */
#include "data/config_ini.h"
#include "data/unt_mod.h"
#include "test_mod_fixture.h"

#include "platform/base/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Opens the file on its own, separately from the resolution under test, so the checks see what was
// really written to the folder.
base::IniFile configOf(const ProgramFolder& folder)
{
    return base::IniFile(folder.file(QStringLiteral("config.ini")));
}

// Without a second argument the callback is an empty std::function, which is enough for the
// standalone tests; client mode passes one that plays the server.
data::DatabaseResolution resolve(const ProgramFolder& folder, std::function<bool(const QString&)> reachable = {})
{
    return data::resolveDatabase(folder.path(), reachable);
}

// With no config.ini and a database already in DADOS, the first start writes the file, sets
// standalone mode and records the path found, so the operator is not asked anything.
TEST(ConfigIni, FirstStartFileHasItsKeysInOrderAndAdoptsTheDeliveredDatabase)
{
    ProgramFolder folder;
    const QString database = folder.touch(QStringLiteral("DADOS/CONTROLE.FDB"));

    const auto result = resolve(folder);

    EXPECT_FALSE(result.openConfiguration);
    EXPECT_EQ(result.database, database);
    const base::IniFile ini = configOf(folder);
    EXPECT_EQ(ini.readString(QStringLiteral("BANCO"), QStringLiteral("TIPO_SYS")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("BANCO"), QStringLiteral("CAMINHO_BD_MAQ")), database);

    // Whole lists are compared, so a key that is missing, added or out of order fails the test.
    EXPECT_EQ(ini.readSections(),
              (QStringList{QStringLiteral("BANCO"), QStringLiteral("IMPRESSAO"), QStringLiteral("EXTRA")}));
    EXPECT_EQ(ini.readSection(QStringLiteral("BANCO")),
              (QStringList{QStringLiteral("TIPO_SYS"), QStringLiteral("CAMINHO_BD_MAQ"),
                           QStringLiteral("CAMINHO_BD_SERV"), QStringLiteral("SERVIDOR")}));
    EXPECT_EQ(ini.readSection(QStringLiteral("IMPRESSAO")),
              (QStringList{QStringLiteral("USAR_IMPRI"), QStringLiteral("LIMITE_ESQ"), QStringLiteral("LIMITE_SUP"),
                           QStringLiteral("TAM_FONTE"), QStringLiteral("TIPO_PAPEL"), QStringLiteral("IMPRI_VIAS"),
                           QStringLiteral("MENSAGEM"), QStringLiteral("IMPRI_END")}));
    EXPECT_EQ(ini.readSection(QStringLiteral("EXTRA")),
              (QStringList{QStringLiteral("AVISO_APAGAR"), QStringLiteral("TIPOVCARTAO"), QStringLiteral("TIPOVCHEQUE"),
                           QStringLiteral("VD")}));
    EXPECT_EQ(ini.readString(QStringLiteral("IMPRESSAO"), QStringLiteral("TIPO_PAPEL")), QStringLiteral("PAPEL A5"));
    EXPECT_EQ(ini.readString(QStringLiteral("IMPRESSAO"), QStringLiteral("MENSAGEM")),
              QStringLiteral("Obrigado pela preferência!"));
    EXPECT_EQ(ini.readString(QStringLiteral("EXTRA"), QStringLiteral("TIPOVCARTAO")), QStringLiteral("A PRAZO"));

    // The next start finds the adopted file through the standalone path.
    const auto again = resolve(folder);
    EXPECT_EQ(again.database, database);
    EXPECT_FALSE(again.openConfiguration);
}

// With no database to adopt, the file is still created, but the mode stays undecided and the
// configuration window is asked for.
TEST(ConfigIni, FirstStartWithoutDatabaseWritesTheFileAndAsksForConfiguration)
{
    ProgramFolder folder;
    const auto result = resolve(folder);
    EXPECT_TRUE(result.openConfiguration);
    EXPECT_TRUE(result.database.isEmpty());
    const base::IniFile ini = configOf(folder);
    EXPECT_TRUE(ini.exists());
    // readString gives an empty text here, which alone would not tell an empty key from an absent
    // one, so its existence is checked separately.
    EXPECT_TRUE(ini.valueExists(QStringLiteral("BANCO"), QStringLiteral("TIPO_SYS")));
    EXPECT_TRUE(ini.readString(QStringLiteral("BANCO"), QStringLiteral("TIPO_SYS")).isEmpty());
}

TEST(ConfigIni, AnExistingFileIsNeverRewritten)
{
    ProgramFolder folder;
    folder.touch(QStringLiteral("dados/controle.fdb"));
    // The file has a single section, so a missing IMPRESSAO afterwards shows that the defaults of
    // a first start were not added to it.
    folder.writeConfig("[BANCO]\r\nTIPO_SYS=1\r\nCAMINHO_BD_MAQ=/nowhere/CONTROLE.FDB\r\n");

    const auto result = resolve(folder);

    // Configured but missing: the delivered file is not adopted over the setting.
    EXPECT_TRUE(result.openConfiguration);
    EXPECT_FALSE(configOf(folder).sectionExists(QStringLiteral("IMPRESSAO")));
}

TEST(ConfigIni, StandalonePathResolution)
{
    struct Case {
        const char* stored; // CAMINHO_BD_MAQ, %1 = program folder
        // True when the stored text must lead to the database of the program folder, false when
        // the configuration window must open.
        bool found;
    };
    const Case cases[] = {
        {"%1/DADOS/CONTROLE.FDB", true},
        {"%1//dados//controle.fdb", true}, // other case, doubled separators
        {"%1\\DADOS\\CONTROLE.FDB", true}, // back-slashes
        {"DADOS\\CONTROLE.FDB", true}, // relative to the program folder
        {"%1/DADOS/OUTRO.FDB", false},
        {"C:\\QNOVA\\DADOS\\CONTROLE.FDB", false}, // another machine's drive
        {"", false},
    };
    ProgramFolder folder;
    // This is the spelling on disk, and it is the expected result whatever the stored spelling:
    // "%1//dados//controle.fdb" must come back as DADOS/CONTROLE.FDB under the program folder.
    const QString database = folder.touch(QStringLiteral("DADOS/CONTROLE.FDB"));
    for (const Case& c : cases) {
        // The folder is put in place before the text goes into the ini line, whose own %1 is a
        // different placeholder filled by arg.
        const QString stored = QString::fromUtf8(c.stored).replace(QStringLiteral("%1"), folder.path());
        folder.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=1\nCAMINHO_BD_MAQ=%1\n").arg(stored).toUtf8());
        const auto result = resolve(folder);
        EXPECT_EQ(result.openConfiguration, !c.found) << c.stored;
        // A path that leads nowhere gives an empty database, not the path that was tried.
        EXPECT_EQ(result.database, c.found ? database : QString()) << c.stored;
    }
}

// A program folder copied or moved keeps the old folder's path: the file in
// use is the configured one, and the folder's own database is named apart.
TEST(ConfigIni, AStandaloneDatabaseOutsideTheFolderNamesTheOneInside)
{
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("CONTROLE.FDB"));
    // An empty file will do, as the resolution is judged here by which path it picks and not by
    // opening the database.
    QFile(outside).open(QIODevice::WriteOnly);
    folder.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=1\nCAMINHO_BD_MAQ=%1\n").arg(outside).toUtf8());
    EXPECT_EQ(resolve(folder).otherDatabaseInFolder, QString()); // none inside yet

    const QString inside = folder.touch(QStringLiteral("DADOS/CONTROLE.FDB"));
    const auto moved = resolve(folder);
    // The configured file wins although the folder now has one too; the second is just reported,
    // not used.
    EXPECT_EQ(moved.database, outside);
    // The other file is named by its canonical path, which can differ from the plain one where the
    // temporary folder is reached through a link.
    EXPECT_EQ(moved.otherDatabaseInFolder, QFileInfo(inside).canonicalFilePath());

    // Once the configured file is the one inside, there is no other to name, so a database is not
    // reported against itself.
    folder.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=1\nCAMINHO_BD_MAQ=%1\n").arg(inside).toUtf8());
    EXPECT_EQ(resolve(folder).otherDatabaseInFolder, QString());
}

TEST(ConfigIni, ClientModeAsksTheServerForItsFile)
{
    ProgramFolder folder;
    folder.writeConfig("[BANCO]\nTIPO_SYS=0\nSERVIDOR=SERVIDOR\nCAMINHO_BD_SERV=C:\\DADOS\\CONTROLE.FDB\n");

    QStringList asked;
    // Records what it is asked, so the test sees the exact name that would go to the server.
    const auto reached = resolve(folder, [&](const QString& db) {
        asked << db;
        return true;
    });
    // Asked once, with server and path joined by a colon. The path keeps its drive and
    // back-slashes, since it belongs to the server's disk and not to this machine's.
    EXPECT_EQ(asked, QStringList{QStringLiteral("SERVIDOR:C:\\DADOS\\CONTROLE.FDB")});
    EXPECT_EQ(reached.database, QStringLiteral("SERVIDOR:C:\\DADOS\\CONTROLE.FDB"));
    EXPECT_FALSE(reached.openConfiguration);

    // A server that does not answer has the same outcome as a missing file: no database, and the
    // configuration window.
    const auto unreachable = resolve(folder, [](const QString&) { return false; });
    EXPECT_TRUE(unreachable.openConfiguration);
    EXPECT_TRUE(unreachable.database.isEmpty());

    // No server named: nothing to ask.
    folder.writeConfig("[BANCO]\nTIPO_SYS=2\nSERVIDOR=\nCAMINHO_BD_SERV=C:\\DADOS\\CONTROLE.FDB\n");
    asked.clear();
    // The callback would say yes, so the request for configuration can only come from the empty
    // SERVIDOR.
    EXPECT_TRUE(resolve(folder, [&](const QString& db) {
                    asked << db;
                    return true;
                }).openConfiguration);
    EXPECT_TRUE(asked.isEmpty());
}

// Goes from no config.ini, which gives an empty result, to a local path written in the wrong case,
// which comes back as spelled on disk, and then to a server:path name, which is returned
// unchanged.
TEST(ConfigIni, FiscalDatabaseComesFromItsKey)
{
    ProgramFolder folder;
    EXPECT_TRUE(data::fiscalDatabase(folder.path()).isEmpty());
    const QString fiscal = folder.touch(QStringLiteral("DADOS/FISCAL.FDB"));
    folder.writeConfig(QStringLiteral("[BANCO]\nCAMINHOF_BD_MAQ=%1/dados/fiscal.fdb\n").arg(folder.path()).toUtf8());
    EXPECT_EQ(data::fiscalDatabase(folder.path()), fiscal);
    folder.writeConfig("[BANCO]\nCAMINHOF_BD_MAQ=SRV:C:\\DADOS\\FISCAL.FDB\n");
    EXPECT_EQ(data::fiscalDatabase(folder.path()), QStringLiteral("SRV:C:\\DADOS\\FISCAL.FDB"));
}

// ObterCaminhoRede drops the first colon of a path, so C:\A:B becomes C\A:B. AcertoCaminhoFoto
// does the same when a prefix is given and returns the path untouched when the prefix is empty. A
// path without a colon passes through both unchanged.
TEST(ConfigIni, NetworkAndPhotoPaths)
{
    struct Case {
        const char* path;
        const char* prefix;
        const char* rede; // ObterCaminhoRede(path)
        const char* foto; // AcertoCaminhoFoto(path, prefix)
    };
    const Case cases[] = {
        {"\\\\SERVER\\C:\\DADOS\\CONTROLE.FDB", "", "\\\\SERVER\\C\\DADOS\\CONTROLE.FDB",
         "\\\\SERVER\\C:\\DADOS\\CONTROLE.FDB"},
        {"C:\\LOJA\\DADOS\\imagem\\12.JPG", "\\\\SRV\\", "C\\LOJA\\DADOS\\imagem\\12.JPG",
         "C\\LOJA\\DADOS\\imagem\\12.JPG"},
        {"C:\\A:B", " ", "C\\A:B", "C\\A:B"}, // only the first colon; a blank prefix is not empty
        {"/srv/loja/imagem/12.JPG", "\\\\SRV\\", "/srv/loja/imagem/12.JPG", "/srv/loja/imagem/12.JPG"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(TDM::ObterCaminhoRede(path), QString::fromUtf8(c.rede)) << c.path;
        EXPECT_EQ(TDM::AcertoCaminhoFoto(path, QString::fromUtf8(c.prefix)), QString::fromUtf8(c.foto)) << c.path;
    }
    // A product photo path as the product window's caller builds it.
    const QString prefix = QStringLiteral("\\\\SRV\\");
    EXPECT_EQ(prefix + TDM::AcertoCaminhoFoto(QStringLiteral("C:\\LOJA\\DADOS\\imagem\\12.JPG"), prefix),
              QStringLiteral("\\\\SRV\\C\\LOJA\\DADOS\\imagem\\12.JPG"));
}

} // namespace
