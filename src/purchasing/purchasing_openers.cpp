#include "purchasing/purchasing_openers.h"

#include "platform/ui/dialogs.h"
#include "purchasing/unt_compras.h"
#include "purchasing/unt_pedidos.h"
#include "shell/window_openers.h"

#include <memory>

namespace purchasing {

void registerPurchasingOpeners()
{
    shell::registerOpener(QStringLiteral("COMPRAS1Click"), [] {
        auto window = std::make_unique<TForm_compras>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Pedidodecompras1Click"), [] {
        auto window = std::make_unique<TForm_pedidos>();
        window->Tag = 1;
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("PedidosdeCompras1Click"), [] {
        auto window = std::make_unique<TForm_pedidos>();
        window->btn_listaClick();
        ui::showModal(window.get());
    });
}

}  // namespace purchasing
