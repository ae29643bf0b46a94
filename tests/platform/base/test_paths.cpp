/*
 * Checks how paths written the Windows way, with backslashes and in any case, are found on a
 * case-sensitive filesystem. QUIRANOVA_HOME makes the temporary folder the program folder, from
 * which relative paths are resolved. Parts that exist take their spelling from the disk, and parts
 * that do not exist keep the one given. The last two tests do without that setup: one reduces
 * typed names to a bare file name, the other inspects the private temporary folder of the process.
 */
#include "platform/base/paths.h"
#include "temp_env.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class PathsTest : public TempFolderTest {
protected:
    PathsTest() : TempFolderTest("QUIRANOVA_HOME") {}
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Lower, mixed and partly upper case names on disk give the lookups something to match by
        // ignoring case.
        QDir(folder()).mkpath("dados/blt");
        QDir(folder()).mkpath("Exportados");
        writeBytes(file("dados/controle.fdb"), "x");
        writeBytes(file("Config.INI"), "x");
    }
};

TEST_F(PathsTest, FindsExistingComponentsInAnyCase)
{
    EXPECT_EQ(base::programFolder(), folder());
    const QString home = folder();
    // In "Dados\Blt\Remessa\CB0101.REM" the first two parts match dados/blt on disk; nothing
    // exists from Remessa on, so the rest stays as written. A doubled backslash counts as one
    // separator, and ".." cancels the part before it.
    const struct {
        const char* written;
        QString expected;
    } cases[] = {
        {"DADOS\\CONTROLE.FDB", home + "/dados/controle.fdb"},
        {"DADOS/CONTROLE.FDB", home + "/dados/controle.fdb"},
        {"config.ini", home + "/Config.INI"},
        {"dados\\\\controle.fdb", home + "/dados/controle.fdb"},
        {"DADOS\\REC.INI", home + "/dados/REC.INI"},
        {"exportados\\RelatorioExp.QRP", home + "/Exportados/RelatorioExp.QRP"},
        {"Dados\\Blt\\Remessa\\CB0101.REM", home + "/dados/blt/Remessa/CB0101.REM"},
        {"dados\\..\\EXPORTADOS", home + "/Exportados"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::resolvePath(QString::fromUtf8(c.written)), c.expected) << c.written;
    // Absolute paths resolve from the root, case-tolerant too.
    QString upper = home.toUpper();
    // Skipped when upper-casing changes nothing or the result already exists, since the search in
    // any case would then not be put to use.
    if (upper != home && !QFileInfo::exists(upper))
        EXPECT_EQ(base::resolvePath(upper + "\\DADOS\\CONTROLE.FDB"), home + "/dados/controle.fdb");
    // With two arguments, the second is resolved from the folder given first.
    EXPECT_EQ(base::resolvePath(home + "/dados", "CONTROLE.FDB"), home + "/dados/controle.fdb");
}

TEST_F(PathsTest, ExactSpellingWinsAndNewFoldersKeepTheirCase)
{
    QDir(folder()).mkpath("DADOS"); // both "dados" and "DADOS" now exist
    EXPECT_EQ(base::resolvePath("DADOS"), folder() + "/DADOS");
    EXPECT_EQ(base::resolvePath("dados"), folder() + "/dados");

    const QString made = base::ensureFolder("dados\\blt\\Retorno\\Banco");
    EXPECT_EQ(made, folder() + "/dados/blt/Retorno/Banco");
    EXPECT_TRUE(QFileInfo(made).isDir());
    // DADOS matches exactly and wins over dados, although dados already holds blt/Retorno/Banco.
    // The remaining folders are therefore created anew under DADOS, in the spelling given.
    EXPECT_EQ(base::ensureFolder("DADOS\\BLT\\RETORNO\\BANCO"), folder() + "/DADOS/BLT/RETORNO/BANCO");
}

TEST(PlainFileName, TypedNamesStayInTheirFolder)
{
    // A name that ends in a separator or is just ".." leaves nothing, so callers must expect an
    // empty result. In " a\nb.txt " the outer spaces and the line break are dropped.
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"clientes.xlsx", "clientes.xlsx"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\loja\\rel.xlsx", "rel.xlsx"},
        {"..", ""},
        {"pasta/", ""},
        {" a\nb.txt ", "ab.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::plainFileName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
}

TEST(PrivateTempDir, OneOwnerOnlyFolderPerProcess)
{
    const QString dir = base::privateTempDir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_EQ(base::privateTempDir(), dir);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &info), 0);
    // The mask removes the file type bits from st_mode, leaving the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, mode_t(0700));
}

} // namespace
