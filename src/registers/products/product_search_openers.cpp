#include "registers/products/product_search_openers.h"

#include "platform/ui/dialogs.h"
#include "registers/products/unt_consprod.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <memory>

namespace registers {

void registerProductSearchOpeners()
{
    // The asking window has set its tag already.
    shell::registerOpener(QStringLiteral("Form_consprod"), [] {
        auto window = std::make_unique<TForm_consprod>();
        ui::showModal(window.get());
    });
    // The main menu asks for no window: a pick opens the register.
    shell::registerOpener(QStringLiteral("Disponibilidadepreos1Click"), [] {
        shell::session().pesq_tabela.clear();
        auto window = std::make_unique<TForm_consprod>();
        ui::showModal(window.get());
    });
}

} // namespace registers
