/*
 * Calls registerSaleCommit, then registers an opener that builds a new closing window from the
 * current hand-over on each call and shows it modally.
 */
#include "sales/closing_openers.h"

#include "platform/ui/dialogs.h"
#include "sales/sale_commit.h"
#include "sales/sale_conclusion.h"
#include "sales/unt_fechavenda.h"
#include "shell/window_openers.h"

#include <memory>

namespace sales {

void registerClosingOpeners()
{
    registerSaleCommit();
    shell::registerOpener(QStringLiteral("Form_fechaVenda"), [] {
        auto window = std::make_unique<TForm_fechaVenda>(currentHandOver());
        ui::showModal(window.get());
    });
}

} // namespace sales
