/*
 * Runs IniFile on real files and compares both the values it returns and the exact bytes it leaves
 * on disk. The fixture writes the same sample file before each test, so a test may change it
 * freely. Together the tests fix three rules: section and key names match in any case, a write
 * leaves unrelated lines as they were, and text is stored as cp1252 whatever encoding it was read
 * from. Line ends follow the existing file.
 */
#include "platform/base/cp1252.h"
#include "platform/base/ini_file.h"
#include "temp_env.h"

namespace {

using base::IniFile;

// A config.ini as a user's machine has it: CRLF, cp1252, comments, blank
// lines, a section nobody reads and values with commas and quotes.
const QByteArray kConfig = base::toCp1252(QStringLiteral("; configuração da loja\r\n"
                                                         "[BANCO]\r\n"
                                                         "TIPO_SYS=1\r\n"
                                                         "Caminho_BD_Maq = C:\\LOJA\\DADOS\\CONTROLE.FDB\r\n"
                                                         "\r\n"
                                                         "[PLUGIN_X]\r\n"
                                                         "lista=\"a, b\",c;d\r\n"
                                                         "; fim\r\n"
                                                         "\r\n"
                                                         "[IMPRESSAO]\r\n"
                                                         "MENSAGEM=Obrigado pela preferência!\r\n"
                                                         "LIMITE_ESQ=30\r\n"
                                                         "TAM_FONTE=abc\r\n"));

// No variable name goes to the base class, so the environment stays untouched and the tests give
// IniFile full paths.
class IniFileTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // Goes first, because it checks that the folder exists before the sample is written there.
        TempFolderTest::SetUp();
        writeBytes(path(), kConfig);
    }
    QString path() const { return file("config.ini"); }
};

TEST_F(IniFileTest, ReadsRegardlessOfCaseAndKeepsValuesRaw)
{
    const IniFile ini(path());
    // The file has spaces around this "="; they belong to neither the key nor the value.
    EXPECT_EQ(ini.readString("banco", "CAMINHO_BD_MAQ"), "C:\\LOJA\\DADOS\\CONTROLE.FDB");
    EXPECT_EQ(ini.readString("Impressao", "mensagem"), QStringLiteral("Obrigado pela preferência!"));
    // Quotes are not stripped, and the ";" inside the value does not start a comment.
    EXPECT_EQ(ini.readString("PLUGIN_X", "LISTA"), "\"a, b\",c;d");
    EXPECT_EQ(ini.readString("BANCO", "SERVIDOR", "nenhum"), "nenhum");
    // A missing section gives the default just as a missing key does in the line before.
    EXPECT_EQ(ini.readString("NADA", "X", "d"), "d");

    EXPECT_EQ(ini.readInteger("IMPRESSAO", "LIMITE_ESQ", 0), 30);
    // The stored text is "abc", which is not a number, so the default 9 is returned.
    EXPECT_EQ(ini.readInteger("IMPRESSAO", "TAM_FONTE", 9), 9);
    EXPECT_EQ(ini.readInteger("IMPRESSAO", "IMPRI_VIAS", 1), 1);
    // The default is false, so true can only come from the stored 1.
    EXPECT_TRUE(ini.readBool("BANCO", "TIPO_SYS", false));

    EXPECT_TRUE(ini.sectionExists("plugin_x"));
    EXPECT_FALSE(ini.sectionExists("EXTRA"));
    // Keys come in file order and in the spelling of the file, not of the request.
    EXPECT_EQ(ini.readSection("impressao"), QStringList({"MENSAGEM", "LIMITE_ESQ", "TAM_FONTE"}));
    EXPECT_EQ(ini.readSections(), QStringList({"BANCO", "PLUGIN_X", "IMPRESSAO"}));
}

TEST_F(IniFileTest, WritesTouchOnlyTheirLineAndKeepTheRest)
{
    IniFile ini(path());
    // The line is rebuilt as key=value: it keeps the key's spelling from the file, Caminho_BD_Maq,
    // but loses the spaces around "=".
    ASSERT_TRUE(ini.writeString("banco", "caminho_bd_maq", "D:\\NOVO\\CONTROLE.FDB"));
    // A new key goes right after the section's last key, ahead of the blank line that separates it
    // from [PLUGIN_X].
    ASSERT_TRUE(ini.writeString("BANCO", "SERVIDOR", "SRV"));
    // A new section is added at the end of the file, with no blank line before it.
    ASSERT_TRUE(ini.writeString("EXTRA", "VD", "0"));
    ASSERT_TRUE(ini.writeInteger("IMPRESSAO", "LIMITE_ESQ", 25));
    ASSERT_TRUE(ini.deleteKey("impressao", "tam_fonte"));
    // Deleting a key that is not there counts as success.
    ASSERT_TRUE(ini.deleteKey("IMPRESSAO", "NAO_EXISTE"));

    const QByteArray expected = base::toCp1252(QStringLiteral("; configuração da loja\r\n"
                                                              "[BANCO]\r\n"
                                                              "TIPO_SYS=1\r\n"
                                                              "Caminho_BD_Maq=D:\\NOVO\\CONTROLE.FDB\r\n"
                                                              "SERVIDOR=SRV\r\n"
                                                              "\r\n"
                                                              "[PLUGIN_X]\r\n"
                                                              "lista=\"a, b\",c;d\r\n"
                                                              "; fim\r\n"
                                                              "\r\n"
                                                              "[IMPRESSAO]\r\n"
                                                              "MENSAGEM=Obrigado pela preferência!\r\n"
                                                              "LIMITE_ESQ=25\r\n"
                                                              "[EXTRA]\r\n"
                                                              "VD=0\r\n"));
    EXPECT_EQ(readBytes(path()), expected);
    // Another object on the same file sees the writes at once.
    EXPECT_EQ(IniFile(path()).readString("Extra", "vd"), "0");
}

TEST_F(IniFileTest, ReadsUtf8AndWritesCp1252)
{
    // This replaces the sample with a file that has a byte order mark and LF line ends.
    writeBytes(path(), QByteArray("\xEF\xBB\xBF[IMPRESSAO]\nMENSAGEM=Volte sempre, você é bem-vindo!\n"));
    IniFile ini(path());
    EXPECT_EQ(ini.readString("IMPRESSAO", "MENSAGEM"), QStringLiteral("Volte sempre, você é bem-vindo!"));

    // Adding one key rewrites the whole text, so the old line is converted too: "ê" goes from two
    // UTF-8 bytes to the single byte 0xEA. The byte order mark has to go, since it would label
    // cp1252 bytes as UTF-8. The last character has no cp1252 byte and becomes "?".
    ASSERT_TRUE(ini.writeString("IMPRESSAO", "TIPO_PAPEL", QStringLiteral("PAPEL A5 – ç € 日")));
    // A file with LF line ends keeps them; the text is now cp1252.
    EXPECT_EQ(readBytes(path()),
              QByteArray("[IMPRESSAO]\nMENSAGEM=Volte sempre, voc\xEA \xE9 bem-vindo!\n"
                         "TIPO_PAPEL=PAPEL A5 \x96 \xE7 \x80 ?\n"));
    // The object returns what the file can hold, not the string that was passed in.
    EXPECT_EQ(ini.readString("IMPRESSAO", "TIPO_PAPEL"), QStringLiteral("PAPEL A5 – ç € ?"));
}

TEST_F(IniFileTest, NewFileAndFailures)
{
    IniFile fresh(file("novo.ini"));
    EXPECT_FALSE(fresh.exists());
    EXPECT_TRUE(fresh.deleteKey("A", "B"));
    EXPECT_FALSE(fresh.exists()); // nothing to delete, nothing written
    ASSERT_TRUE(fresh.writeBool("BANCO", "TIPO_SYS", true));
    // With no existing line ends to follow, a new file gets CRLF; true is stored as 1.
    EXPECT_EQ(readBytes(fresh.path()), QByteArray("[BANCO]\r\nTIPO_SYS=1\r\n"));

    // A typed value cannot add lines to the file.
    ASSERT_TRUE(fresh.writeString("BANCO", "SERVIDOR", "x\r\n[EVIL]\r\nTIPO_SYS=0"));
    // Had the line breaks been written as given, the file would now contain this section.
    EXPECT_FALSE(fresh.sectionExists("EVIL"));
    EXPECT_EQ(fresh.readString("BANCO", "TIPO_SYS"), "1");

    // A write creates a missing file but not a missing folder.
    EXPECT_FALSE(IniFile(file("sem_pasta/config.ini")).writeString("A", "B", "C"));
}

TEST_F(IniFileTest, SectionsAddedAndErased)
{
    IniFile ini(path());
    // The backslashes are part of one flat section name; they do not nest sections.
    ASSERT_TRUE(ini.ensureSection("SOFTWARE\\Control Panel\\QNOVA_F"));
    EXPECT_TRUE(ini.sectionExists("software\\control panel\\qnova_f"));
    // A section can exist without keys, so an empty list here does not mean that it is missing.
    EXPECT_TRUE(ini.readSection("SOFTWARE\\Control Panel\\QNOVA_F").isEmpty());
    ASSERT_TRUE(ini.eraseSection("plugin_x"));
    EXPECT_EQ(ini.readSections(), QStringList({"BANCO", "IMPRESSAO", "SOFTWARE\\Control Panel\\QNOVA_F"}));
    // The erased section stood just before this one, so this shows that erasing stopped at the
    // next header.
    EXPECT_EQ(ini.readString("IMPRESSAO", "LIMITE_ESQ"), "30");
}

} // namespace
