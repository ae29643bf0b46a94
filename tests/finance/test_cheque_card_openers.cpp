// The two menu items of the control window open it in their own use.

#include "cheque_fixture.h"

#include "finance/card_panel.h"
#include "finance/finance_openers.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QDialog>

namespace {

// Opens the control window through the shell's opener registry, by menu item name, once for
// cheques and once for cards, and compares what each showed. The registry is shared by the whole
// program, so SetUp empties it before registering the finance openers and TearDown empties it
// again, leaving nothing registered for later tests.
class ChequeOpeners : public qn::test::ChequeTest {
protected:
    void SetUp() override
    {
        ChequeTest::SetUp();
        shell::clearOpeners();
        finance::registerFinanceOpeners();
    }
    void TearDown() override
    {
        shell::clearOpeners();
        ChequeTest::TearDown();
    }
};

TEST_F(ChequeOpeners, ChequesWithTheirBanksAndCardsWithTheirPanel)
{
    struct Seen {
        QString caption;
        bool cardPanel = false;
        int width = 0;
        QStringList banks;
    };
    std::vector<Seen> seen;
    // The callback copies what it needs from the window while it is open, because the checks run
    // after openWindow has returned.
    responder->onEveryModal([&](QDialog* d) {
        auto* window = qobject_cast<TForm_ctrl_chqcart*>(d);
        // A failed ASSERT here leaves just the lambda, with nothing recorded; the size check below
        // then stops the test before seen is indexed.
        ASSERT_NE(window, nullptr);
        Seen s{window->windowTitle(), window->PANEL_CARTAO->isVisible(), window->width(), {}};
        for (int i = 0; i < window->CMB_BANCO->count(); ++i)
            s.banks << window->CMB_BANCO->itemText(i);
        seen.push_back(s);
    });
    shell::openWindow(QStringLiteral("ControledeChquesPr1Click"));
    shell::openWindow(QStringLiteral("CONTROLEDECARTES1Click"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("QUIRANOVA - CONTROLE DE CHEQUES RECEBIDOS"));
    EXPECT_FALSE(seen[0].cardPanel);
    EXPECT_TRUE(seen[0].banks.contains(QStringLiteral("BANCO DA PRAÇA")));
    EXPECT_TRUE(seen[0].banks.contains(QStringLiteral("BANCO DO POVO")));
    EXPECT_EQ(seen[1].caption, QStringLiteral("QUIRANOVA - CONTROLE DE CARTÕES DE CRÉDITOS"));
    EXPECT_TRUE(seen[1].cardPanel);
    EXPECT_EQ(seen[1].width, 742);
}

} // namespace
