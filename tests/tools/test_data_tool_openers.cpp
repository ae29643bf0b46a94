// The three tool windows are reachable from the menus, and the import and
// export windows leave their entry and exit lines in the activity log.

#include "support/window/window_fixture.h"

#include "shell/session.h"
#include "shell/unt_form1.h"
#include "shell/window_openers.h"
#include "tools/data_tool_openers.h"
#include "tools/unt_exportar.h"
#include "tools/unt_form_importar.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

class DataToolOpeners : public qn::test::WindowTest {
protected:
    // The opener registry is global and outlives a test. One test below registers a lambda that
    // refers to its own local counter, so the registry has to be emptied before another test could
    // call it.
    void TearDown() override
    {
        shell::clearOpeners();
        qn::test::WindowTest::TearDown();
    }
};

TEST_F(DataToolOpeners, MenuHandlersAreRegisteredAndExitsAreLogged)
{
    tools::registerDataToolOpeners();
    for (const char* name : {"ConsultasTc1Click", "ExportarDados1Click", "Importardados1Click"})
        EXPECT_TRUE(shell::hasOpener(QString::fromLatin1(name))) << name;

    const int admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1);
    // Logging is switched on and the operator set before a window opens; the lines are then read
    // back by that operator's code.
    setActivityLog(true);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    openWindow<TForm_importar>()->close();
    openWindow<TForm_exportar>()->close();
    const QString log = activityLog(admin);
    EXPECT_TRUE(log.contains(QStringLiteral("SAIU DE IMPORTAR DADOS"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SAIU DE EXPORTAR DADOS"))) << log.toStdString();
}

TEST_F(DataToolOpeners, EnteringFromTheMenuIsLoggedOnce)
{
    tools::registerDataToolOpeners();
    const int admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1);
    setActivityLog(true);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    TForm1 mainWindow;
    // The menu items open modal dialogs, which would block the test; this closes each one as it
    // appears.
    responder->onModal([](QDialog* d) { d->close(); });
    ASSERT_TRUE(mainWindow.executarItem(QStringLiteral("Importardados1Click")));
    ASSERT_TRUE(mainWindow.executarItem(QStringLiteral("ExportarDados1Click")));
    const QString log = activityLog(admin);
    // Exactly one line: a second would appear if both the opener and the window wrote the entry.
    EXPECT_EQ(log.count(QStringLiteral("ENTROU EM IMPORTAR DADOS")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("ENTROU EM EXPORTAR DADOS")), 1) << log.toStdString();
}

TEST_F(DataToolOpeners, ImportedProductsOpenOnlyWithTheRightToTheProducts)
{
    const int oper = addOperator(QStringLiteral("BIA"), QStringLiteral("b"), 1);
    workAs(oper, QStringLiteral("BIA"), 1);
    TForm1 mainWindow;
    int opened = 0;
    // Takes the place of the products window, so that an opening is counted instead of shown.
    shell::registerOpener(QStringLiteral("PRODUTO1Click"), [&opened] { ++opened; });
    auto form = openWindow<TForm_importar>();
    form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(QStringLiteral("PRODUTOS")));
    // findText gives -1 for an entry that is not there; the test stops here instead of clicking
    // with no table chosen.
    ASSERT_GE(form->ComboBox1->currentIndex(), 0);

    shell::session().ac_cadprod = 0;
    form->BTN_IMPORTADOSClick();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));
    // The right changes while the same window stays open, so it has to be read at the click and
    // not at opening.
    shell::session().ac_cadprod = 1;
    form->BTN_IMPORTADOSClick();
    EXPECT_EQ(opened, 1);
}

} // namespace
