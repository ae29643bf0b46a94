/*
 * Ties click-handler names to the functions that open the matching windows.
 */
#include "shell/shell_openers.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "shell/inventario_anual.h"
#include "shell/main_window_door.h"
#include "shell/recibo_door.h"
#include "shell/unt_operador_oficial.h"
#include "shell/window_openers.h"

#include <memory>

namespace shell {

void registerShellOpeners()
{
    registerOpener(QStringLiteral("OPERADORES1Click"), [] {
        auto window = std::make_unique<TForm_operador>(shell::mainWindow());
        // Closed and reopened so that the window starts on freshly read operators, at the first
        // row. The window itself is destroyed when the lambda returns, after the modal run.
        DM->CDS_OPER->close();
        DM->CDS_OPER->open();
        DM->CDS_OPER->first();
        ui::showModal(window.get());
    });
    registerOpener(QStringLiteral("INVENTRIOANUAL1Click"), &inventarioAnual);
    registerOpener(QStringLiteral("ImprimirRecibo1Click"), [] { abrirRecibo(); });
}

} // namespace shell
