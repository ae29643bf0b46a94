/*
 * Runs EfetuarMelhoraemDesempenho on the fixture's database and judges it by the message shown,
 * the BKP row count, the inode and the files left beside the database. SetUp signs in a level 1
 * operator and adds 50 rows, which show whether the content came through. A successful run leaves
 * the former file as CONTROLE_OLD.FDB. A run stopped by another attachment or by a failed rename
 * must leave the same file in place, with the connection open again.
 */
#include "tool_fixture.h"

#include "tools/file_swap.h"
#include "tools/maintenance_command.h"

#include "shell/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using qn::test::ToolTest;

// Compared with startsWith, so the message may carry more text after it; up to there it has to
// match letter for letter.
const QString kFalha = QStringLiteral(
    "Houve uma falha na operação... verfique se você está executando esse procedimento direto do SERVIDOR e que "
    "nenhuma outra máquina esteja com o Quiranova acessando esse servidor.");

class Maintenance : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        workAs(addOperator(QStringLiteral("ADMIN"), QStringLiteral("x"), 1), QStringLiteral("ADMIN"), 1);
        for (int i = 0; i < 50; ++i)
            addPathRow(QStringLiteral("/pasta/%1").arg(i));
    }
    void run(ui::Answer answer = ui::Answer::Yes)
    {
        // The answer is set before the call, because the question comes up while the tool is
        // running.
        responder->answers({answer});
        tools::EfetuarMelhoraemDesempenho(*dm);
    }
    bool beside(const char* name) const { return QFile::exists(besideDatabase(QString::fromLatin1(name))); }
};

TEST_F(Maintenance, RebuildsTheDatabaseWithItsRowsAndKeepsTheOldFile)
{
    // A copied program folder: a database of its own beside the one in use,
    // which is the one rebuilt.
    const QString copied = programFile(QStringLiteral("DADOS/CONTROLE.FDB"));
    ASSERT_TRUE(QDir().mkpath(programFile(QStringLiteral("DADOS"))));
    // Plain text, not a database: the unchanged bytes and the missing CONTROLE_OLD.FDB in this
    // folder show that the tool left it alone.
    writeFile(copied, "a copy's database");
    run();
    EXPECT_EQ(readFile(copied), QByteArray("a copy's database"));
    EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("DADOS/CONTROLE_OLD.FDB"))));
    ASSERT_EQ(responder->lastMessage().text, QStringLiteral("Processo concluído com Sucesso!"))
        << responder->lastMessage().text.toStdString();
    // The first message is the confirmation, the last one the result. With No as the default
    // answer, a stray Enter does not start the rebuild.
    const ui::test::Message question = responder->messages().front();
    EXPECT_EQ(question.icon, ui::Icon::Warning);
    EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
    ASSERT_TRUE(dm->CONEX.isOpen());
    EXPECT_EQ(rowCount("BKP"), 50);
    EXPECT_TRUE(beside("CONTROLE_OLD.FDB"));
    EXPECT_FALSE(beside("CONTROLE_BK.FDB"));
    EXPECT_FALSE(beside("CONTROLE.FBK"));

    // A second cycle replaces the first one's old copy.
    addPathRow(QStringLiteral("/mais"));
    // CONTROLE_OLD.FDB already exists this time and must not block the run; 50 rows and the new
    // one make 51.
    run();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo concluído com Sucesso!"));
    EXPECT_EQ(rowCount("BKP"), 51);
}

TEST_F(Maintenance, RefusedWhileAnotherAttachmentIsOpen)
{
    // Held in a variable so that the second attachment stays open until the test ends.
    auto other = database->openAnother();
    const quint64 before = databaseInode();
    run();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Existem outras conexões abertas")))
        << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(dm->CONEX.isOpen());
    EXPECT_FALSE(beside("CONTROLE_OLD.FDB"));
    EXPECT_EQ(databaseInode(), before);
    EXPECT_EQ(rowCount("BKP"), 50);
}

TEST_F(Maintenance, AFailedRenameLeavesTheOriginalInPlace)
{
    const quint64 before = databaseInode();
    for (const int failing : {1, 2}) {
        // One more row per pass, so the count must be 51 and then 52: the database in use after
        // the failure holds the latest content, not an earlier state.
        addPathRow(QStringLiteral("/rodada/%1").arg(failing));
        // Lives inside the loop body, so each pass ends its own fault before the next one begins.
        tools::ScopedRenameFault fault(failing);
        run();
        EXPECT_TRUE(responder->lastMessage().text.startsWith(kFalha)) << failing;
        ASSERT_TRUE(dm->CONEX.isOpen());
        EXPECT_EQ(rowCount("BKP"), 50 + failing);
        EXPECT_EQ(databaseInode(), before);
        EXPECT_FALSE(beside("CONTROLE_BK.FDB"));
        EXPECT_FALSE(beside("CONTROLE.FBK"));
    }
}

TEST_F(Maintenance, LevelFourNoAnswerAndClientMode)
{
    shell::session().nivel_oper = 4;
    run();
    // The whole list is compared: the refusal is the only message, so the confirmation was not
    // asked.
    EXPECT_EQ(responder->messageTexts(),
              QStringList{QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!")});

    shell::session().nivel_oper = 1;
    responder->clearMessages();
    run(ui::Answer::No);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo CANCELADO"));
    EXPECT_TRUE(dm->CONEX.isOpen());

    dm->CONEX.close();
    // The host prefix makes this a database on another machine, which the tool refuses. The last
    // check also covers the two runs before it, as none of the three may leave an old copy.
    dm->conexDatabase = QStringLiteral("servidor:/dados/CONTROLE.FDB");
    run();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Essa operação só pode ser feita")));
    EXPECT_FALSE(beside("CONTROLE_OLD.FDB"));
}

} // namespace
