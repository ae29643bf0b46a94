/*
 * Opens the backup and restore panels of TForm_bacrest through their menu names, and the cash
 * report panel directly through mostrar. The menu test makes its checks inside a modal handler,
 * which runs while openWindow is still busy and has to close the dialog itself. The openers are
 * state shared through the shell, so the fixture clears them around each test.
 */
#include "tool_fixture.h"

#include "shell/window_openers.h"
#include "tools/tools_openers.h"
#include "tools/unt_backrest.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/date_edit.h"

namespace {

class ToolOpeners : public qn::test::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // With the list emptied first, a name found later can only come from registerToolOpeners.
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
    // A zip with another name, which the restore list must leave out: the count expected below is
    // 1, not 2.
    writeFile(programFile(QStringLiteral("outro.zip")), "x");
    const struct {
        const char* opener;
        bool backupPanel;
    } cases[] = {{"Backup1Click", true}, {"Restaurao1Click", false}};
    for (const auto& c : cases) {
        // Set by the handler. Without it, a dialog that never opened would skip the checks inside
        // and the test would still pass.
        bool shown = false;
        responder->onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TForm_bacrest*>(dialog);
            ASSERT_NE(form, nullptr);
            shown = true;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("QUIRANOVA - Sistema Comercial"));
            // Exactly one panel shows: Panel2 for Backup1Click, Panel1 for Restaurao1Click.
            EXPECT_EQ(form->Panel2->isVisible(), c.backupPanel) << c.opener;
            EXPECT_EQ(form->Panel1->isVisible(), !c.backupPanel) << c.opener;
            EXPECT_LE(form->width(), 1366);
            EXPECT_LE(form->height(), 768 - ui::Form::kTitleBarAllowance);
            if (!c.backupPanel) {
                // Only the backup archives of the program folder are listed.
                ASSERT_EQ(form->Files_rest->count(), 1);
                // The row has to be current before the mouse handler is called, since the handler
                // is called directly and no real click selects it.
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

} // namespace

namespace {

class CashReportPanel : public qn::test::ToolTest {};

TEST_F(CashReportPanel, ShowsTodayAndTheKindsOfMoneyAndHandsThePrintOn)
{
    auto form = openWindow<TForm_bacrest>();
    form->mostrar(TForm_bacrest::Painel::MovCaixa);
    EXPECT_TRUE(form->Panel_mov_caixa->isVisible());
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_EQ(form->DATA_INI->date(), QDate::currentDate());
    EXPECT_EQ(form->DATA_FIM->date(), QDate::currentDate());
    EXPECT_EQ(form->CATEGORIA->itemText(0), QStringLiteral("Todas"));
    QStringList kinds;
    for (int i = 0; i < form->ESPECIE->count(); ++i)
        kinds << form->ESPECIE->itemText(i);
    // Joined into one string, so that the number of entries, their order and their spelling are
    // checked at once.
    EXPECT_EQ(kinds.join(u','), QStringLiteral("Todas,Dinheiro,Cheque,Cartão,Din/chq,Din/cart,Din/chq/cart"));
    EXPECT_EQ(form->ESPECIE->currentText(), QStringLiteral("Todas"));
    int asked = 0;
    // The window hands printing on through a signal; one click must reach the listener once, so a
    // doubled connection would show as 2.
    QObject::connect(form.get(), &TForm_bacrest::imprimirMovCaixa, [&] { ++asked; });
    form->BTN_IMPRIMIR->click();
    EXPECT_EQ(asked, 1);
}

} // namespace
