// The tool windows fit a 1366x768 screen with their panels open.

#include "support/window/window_fixture.h"

#include "data/unt_mod.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/test_responder.h"
#include "tools/unt_constec.h"
#include "tools/unt_exportar.h"
#include "tools/unt_form_importar.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>

namespace {

class WindowFit : public qn::test::WindowTest {
protected:
    // The name given in what labels a failed check and also becomes the screenshot's file name.
    void expectFits(QWidget& window, const char* what)
    {
        // The frame counts where the window system has added one; the larger size is taken per
        // axis.
        const QSize size = window.frameGeometry().size().expandedTo(window.size());
        EXPECT_LE(size.width(), 1366) << what;
        // Leaves 728 pixels of height, frame included.
        EXPECT_LE(size.height(), 768 - 40) << what;
        // With the variable set to an existing folder, each window is saved there, the first as
        // importar0.png; otherwise nothing is written.
        if (!qEnvironmentVariableIsEmpty("QN_TOOLS_SHOTS"))
            window.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QN_TOOLS_SHOTS"), what));
    }
};

TEST_F(WindowFit, EveryToolWindowFitsWithItsPanelsOpen)
{
    auto importar = openWindow<TForm_importar>();
    for (int i = 0; i < importar->ComboBox1->count(); ++i) {
        importar->ComboBox1->setCurrentIndex(i);
        // Called by hand after the index is set, to play the user's choice for each entry in turn.
        importar->ComboBox1Select();
        expectFits(*importar, qPrintable(QStringLiteral("importar%1").arg(i)));
    }

    auto exportar = openWindow<TForm_exportar>();
    expectFits(*exportar, "exportar");

    auto constec = openWindow<TForm_constec>();
    expectFits(*constec, "constec");
    // The reply must be ready before BTN_CRIARClick asks for it.
    responder->inputs({QStringLiteral("TODOS OS BANCOS")});
    constec->BTN_CRIARClick();
    // A Firebird system table with a single row, so the report needs no data from the test.
    constec->M_SQL->setPlainText(QStringLiteral("SELECT * FROM RDB$DATABASE"));
    constec->BTN_GERARClick();
    constec->BTN_RELATORIOClick();
    ASSERT_TRUE(constec->Panel_relatorio->isVisible());
    EXPECT_TRUE(constec->rect().contains(constec->Panel_relatorio->geometry()));
    expectFits(*constec, "constec_relatorio");
    constec->BTN_CRIARClick();
}

} // namespace
