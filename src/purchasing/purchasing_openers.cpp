/*
 * Ties four handler names to lambdas that build a purchasing window on the heap, show it modally
 * and destroy it when it closes. Before building anything, a lambda passes its own handler name to
 * refused(), which looks up the menu entry and checks the operator's level. Registration itself
 * opens no window.
 */
#include "purchasing/purchasing_openers.h"

#include "platform/ui/dialogs.h"
#include "purchasing/unt_compras.h"
#include "purchasing/unt_pedidos.h"
#include "purchasing/unt_resumocompras.h"
#include "shell/main_menu.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <memory>

namespace purchasing {

namespace {

// The menu's own level rule, also when the opener is reached another way.
bool refused(const QString& handler)
{
    const shell::MenuEntry* entry = shell::menuEntry(handler);
    // A handler without a menu entry has no rule to check and passes, so the name given here must
    // match the menu's.
    if (!entry)
        return false;
    const shell::Session& s = shell::session();
    const shell::Refusal refusal =
        shell::checkAccessWith(*entry, {s.nivel_oper, s.ac_cadprod == 1, s.ac_caixa == 1}, false);
    // A refusal may carry no text; the window then stays closed without a message.
    if (refusal.refused && !refusal.text.isEmpty())
        ui::message(refusal.text, shell::identity::caption, ui::Icon::Warning);
    return refusal.refused;
}

} // namespace

void registerPurchasingOpeners()
{
    shell::registerOpener(QStringLiteral("COMPRAS1Click"), [] {
        if (refused(QStringLiteral("COMPRAS1Click")))
            return;
        auto window = std::make_unique<TForm_compras>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Pedidodecompras1Click"), [] {
        if (refused(QStringLiteral("Pedidodecompras1Click")))
            return;
        auto window = std::make_unique<TForm_pedidos>();
        // Must precede showModal, which blocks until the window closes.
        window->Tag = 1;
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("PedidosdeCompras1Click"), [] {
        if (refused(QStringLiteral("PedidosdeCompras1Click")))
            return;
        auto window = std::make_unique<TForm_pedidos>();
        window->btn_listaClick();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Resumodecompras1Click"), [] {
        if (refused(QStringLiteral("Resumodecompras1Click")))
            return;
        auto window = std::make_unique<TFORM_RESCOMPRA>();
        ui::showModal(window.get());
    });
}

} // namespace purchasing
