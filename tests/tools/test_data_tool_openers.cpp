// The three tool windows are reachable from the menus, and the import and
// export windows leave their exit line in the activity log.

#include "support/window/window_fixture.h"

#include "shell/window_openers.h"
#include "tools/data_tool_openers.h"
#include "tools/unt_exportar.h"
#include "tools/unt_form_importar.h"

namespace {

class DataToolOpeners : public qn::test::WindowTest {};

TEST_F(DataToolOpeners, MenuHandlersAreRegisteredAndExitsAreLogged)
{
    tools::registerDataToolOpeners();
    for (const char* name : {"ConsultasTc1Click", "ExportarDados1Click", "Importardados1Click"})
        EXPECT_TRUE(shell::hasOpener(QString::fromLatin1(name))) << name;

    const int admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1);
    setActivityLog(true);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    openWindow<TForm_importar>()->close();
    openWindow<TForm_exportar>()->close();
    const QString log = activityLog(admin);
    EXPECT_TRUE(log.contains(QStringLiteral("SAIU DE IMPORTAR DADOS"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SAIU DE EXPORTAR DADOS"))) << log.toStdString();
}

} // namespace
