/*
 * Registers two menu handlers with the shell, each opening its slip window modally.
 */
#include "finance/slip_openers.h"

#include "finance/unt_boletos.h"
#include "finance/unt_contaboleto.h"
#include "platform/ui/dialogs.h"
#include "shell/window_openers.h"

#include <memory>

namespace finance {

void registerSlipOpeners()
{
    shell::registerOpener(QStringLiteral("CONTABOLETO1Click"), [] {
        // A new window is made at each click and destroyed when the lambda ends, after showModal
        // returns.
        auto window = std::make_unique<TForm_contaboleto>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("BOLETOS1Click"), [] {
        auto window = std::make_unique<TForm_boletos>();
        ui::showModal(window.get());
    });
}

} // namespace finance
