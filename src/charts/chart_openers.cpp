/*
 * Connects two opener names to the chart window; each callback builds a new window, gives it its
 * subject before the modal call, and destroys it when that call returns.
 */
#include "charts/chart_openers.h"

#include "charts/unt_formgraf.h"
#include "platform/ui/dialogs.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

namespace charts {

namespace {

void abrirGrafico(Subject subject)
{
    TForm_grafico window(shell::mainWindow());
    window.prepararPara(subject);
    ui::showModal(&window);
}

} // namespace

void registerChartOpeners()
{
    shell::registerOpener(QStringLiteral("VENDAS3Click"), [] { abrirGrafico(Subject::Sales); });
    shell::registerOpener(QStringLiteral("COMPRAS2Click"), [] { abrirGrafico(Subject::Purchases); });
}

} // namespace charts
