/*
 * Registers three main-window openers by name: two show the same modal window on its backup or its
 * restore panel, and the third calls the rebuild directly on DM.
 */
#include "tools/tools_openers.h"

#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "shell/window_openers.h"
#include "tools/maintenance_command.h"
#include "tools/unt_backrest.h"

#include <memory>

namespace tools {

namespace {

void abrirBackup(TForm_bacrest::Painel painel)
{
    auto window = std::make_unique<TForm_bacrest>();
    window->mostrar(painel);
    ui::showModal(window.get());
}

} // namespace

void registerToolOpeners()
{
    shell::registerOpener(QStringLiteral("Backup1Click"), [] { abrirBackup(TForm_bacrest::Painel::Backup); });
    shell::registerOpener(QStringLiteral("Restaurao1Click"), [] { abrirBackup(TForm_bacrest::Painel::Restauracao); });
    // DM is dereferenced when this opener runs, not at registration.
    shell::registerOpener(QStringLiteral("EfetuarMelhoraemDesempenho1Click"), [] { EfetuarMelhoraemDesempenho(*DM); });
}

} // namespace tools
