/*
 * Ties action names of the main window to the services' windows. The lambdas call
 * shell::mainWindow() when they run, not while being registered, so the parent is the main window
 * of that moment.
 */
#include "sales/services/service_openers.h"

#include "platform/ui/dialogs.h"
#include "sales/services/unt_checklist.h"
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/unt_ordem.h"
#include "sales/services/unt_servico.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

namespace sales::services {

void registerServiceOpeners()
{
    shell::registerOpener(QStringLiteral("SERVIOS2Click"), [] { abrirOrdemServico(shell::mainWindow()); });
    shell::registerOpener(QStringLiteral("CadastrarServios1Click"), [] { abrirCadastroServicos(shell::mainWindow()); });
    shell::registerOpener(QStringLiteral("CheckList1Click"), [] { abrirCadastroChecklist(shell::mainWindow()); });
    shell::registerOpener(QStringLiteral("Marcas1Click"), [] { abrirCadastroMarcas(shell::mainWindow()); });
    shell::registerOpener(QStringLiteral("ComissoServios1Click"), [] { abrirComissaoServicos(shell::mainWindow()); });
    // This window has no abrir function here: it is built on the stack with its ImgFundo panel and
    // is destroyed when the lambda ends.
    shell::registerOpener(QStringLiteral("Panel_imgfundo"), [] {
        TForm_Servico window(TForm_Servico::Painel::ImgFundo, shell::mainWindow());
        ui::showModal(&window);
    });
}

} // namespace sales::services
