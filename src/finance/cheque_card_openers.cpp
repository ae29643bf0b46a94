/*
 * Registers two openers with the shell, keyed by menu handler name; both show the same window
 * class, one on cheques and one on cards.
 */
#include "finance/cheque_card_openers.h"

#include "finance/unt_ctrl_chqcartao.h"
#include "platform/ui/dialogs.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

#include <memory>

namespace finance {

void registerChequeCardOpeners()
{
    shell::registerOpener(QStringLiteral("ControledeChquesPr1Click"), [] {
        // A new window is made on each call and destroyed when the modal display returns, so no
        // state carries over.
        auto window = std::make_unique<TForm_ctrl_chqcart>(shell::mainWindow());
        window->abrirCheques();
        ui::showModal(window.get());
    });
    // The main window has checked the right PERM_ACS_CARTCQ.
    shell::registerOpener(QStringLiteral("CONTROLEDECARTES1Click"), [] {
        auto window = std::make_unique<TForm_ctrl_chqcart>(shell::mainWindow());
        window->abrirCartoes();
        ui::showModal(window.get());
    });
}

} // namespace finance
