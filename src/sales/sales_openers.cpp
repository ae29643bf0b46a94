#include "sales/sales_openers.h"

#include "platform/ui/dialogs.h"
#include "sales/unt_vendar.h"
#include "shell/unt_form1.h"
#include "shell/window_openers.h"

#include <memory>

namespace sales {

void registerSalesOpeners()
{
    shell::registerOpener(QStringLiteral("VENDARPIDA1Click"), [] {
        auto window = std::make_unique<TForm_vendaR>(Form1);
        window->Panel_caixalivre->show();
        ui::showModal(window.get());
    });
}

}  // namespace sales
