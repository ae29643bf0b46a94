#include "purchasing/purchasing_openers.h"

#include "platform/ui/dialogs.h"
#include "purchasing/unt_compras.h"
#include "shell/window_openers.h"

#include <memory>

namespace purchasing {

void registerPurchasingOpeners()
{
    shell::registerOpener(QStringLiteral("COMPRAS1Click"), [] {
        auto window = std::make_unique<TForm_compras>();
        ui::showModal(window.get());
    });
}

}  // namespace purchasing
