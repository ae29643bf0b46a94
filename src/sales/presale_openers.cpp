/*
 * Registers a callback under TForm_vendaR::kPrevendaOpener that shows a new pre-sale window
 * modally over the active window and destroys it once closed.
 */
#include "sales/presale_openers.h"

#include "platform/ui/dialogs.h"
#include "sales/unt_prevenda.h"
#include "sales/unt_vendar.h"
#include "shell/window_openers.h"

#include <QApplication>

#include <memory>

namespace sales {

void registerPresaleOpeners()
{
    shell::registerOpener(TForm_vendaR::kPrevendaOpener, [] {
        auto window = std::make_unique<TForm_prevenda>(QApplication::activeWindow());
        ui::showModal(window.get());
    });
}

} // namespace sales
