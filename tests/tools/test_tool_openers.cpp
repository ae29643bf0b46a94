#include "tool_fixture.h"

#include "shell/window_openers.h"
#include "tools/tools_openers.h"
#include "tools/unt_backrest.h"

#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QScreen>

namespace {

class ToolOpeners : public qn::test::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        shell::clearOpeners();
        tools::registerToolOpeners();
    }
    void TearDown() override
    {
        shell::clearOpeners();
        ToolTest::TearDown();
    }
};

TEST_F(ToolOpeners, MenuItemsOpenTheirPanelsWithinTheScreen)
{
    EXPECT_TRUE(shell::hasOpener(QStringLiteral("EfetuarMelhoraemDesempenho1Click")));
    writeFile(programFile(QStringLiteral("BackupQnova.zip")), "x");
    writeFile(programFile(QStringLiteral("outro.zip")), "x");
    const struct {
        const char* opener;
        bool backupPanel;
    } cases[] = {{"Backup1Click", true}, {"Restaurao1Click", false}};
    for (const auto& c : cases) {
        bool shown = false;
        responder->onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TForm_bacrest*>(dialog);
            ASSERT_NE(form, nullptr);
            shown = true;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("QUIRANOVA - Sistema Comercial"));
            EXPECT_EQ(form->Panel2->isVisible(), c.backupPanel) << c.opener;
            EXPECT_EQ(form->Panel1->isVisible(), !c.backupPanel) << c.opener;
            EXPECT_LE(form->width(), 1366);
            EXPECT_LE(form->height(), 768 - ui::Form::kTitleBarAllowance);
            if (!c.backupPanel) {
                // Only the backup archives of the program folder are listed.
                ASSERT_EQ(form->Files_rest->count(), 1);
                form->Files_rest->setCurrentRow(0);
                form->Files_restMouseUp();
                EXPECT_EQ(form->EDIT_CAMINHO->text(), programFile(QStringLiteral("BackupQnova.zip")));
            }
            dialog->done(QDialog::Rejected);
        });
        EXPECT_TRUE(shell::openWindow(QString::fromLatin1(c.opener)));
        EXPECT_TRUE(shown) << c.opener;
    }
}

}  // namespace
