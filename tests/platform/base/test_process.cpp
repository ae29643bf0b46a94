/*
 * Starts a real shell script through startCompanion and reads back the file it writes, which shows
 * the working folder and the arguments that reached it. Missing and non-executable programs have
 * to be reported as failures.
 */
#include "platform/base/process.h"
#include "temp_env.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

class ProcessTest : public TempFolderTest {
protected:
    ProcessTest() : TempFolderTest("QUIRANOVA_HOME") {}
};

TEST_F(ProcessTest, StartsACompanionFromTheProgramFolder)
{
    // The companion writes its working folder and arguments, one a line.
    writeBytes(file("numerilo"),
               "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > saida.tmp\n"
               "mv saida.tmp saida.txt\n");
    // Without the execute permission the start would be refused, as the last check shows.
    QFile::setPermissions(file("numerilo"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // "Numerilo" has to find the file numerilo. The argument with spaces and ";" must arrive as
    // one piece, which it would not if a shell parsed the command line.
    ASSERT_TRUE(base::startCompanion("Numerilo", {"exportados\\RelatorioExp.QRP", "a b; rm -rf x", "/P"}));
    // The companion runs on its own, so the test polls for up to ten seconds. The script renames
    // its finished output to saida.txt, so a file of that name is complete.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(file("saida.txt")) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(readBytes(file("saida.txt")),
              QFile::encodeName(folder()) + "\nexportados\\RelatorioExp.QRP\na b; rm -rf x\n/P\n");

    EXPECT_FALSE(base::startCompanion("Repvisor"));
    writeBytes(file("nao_executavel"), "x");
    EXPECT_FALSE(base::startCompanion("nao_executavel"));
}

} // namespace
