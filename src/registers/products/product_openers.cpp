/*
 * Ties the product menu entries to the windows they open. Each action is stored under its click
 * name and runs later, when the shell calls it, so DM and its datasets must exist by then, not at
 * registration. The windows are shown modally and owned by the action, which destroys them once
 * they close.
 */
#include "registers/products/product_openers.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/products/product_search_openers.h"
#include "registers/products/unt_classe.h"
#include "registers/products/unt_form_trib.h"
#include "registers/products/unt_produtos.h"
#include "registers/products/unt_subclasse.h"
#include "shell/window_openers.h"

#include <memory>

namespace registers {

void registerProductOpeners()
{
    shell::registerOpener(QStringLiteral("PRODUTO1Click"), [] {
        // The window is built before its data is opened, the reverse of the class and subclass
        // actions below.
        auto window = std::make_unique<TForm_produtos>();
        TForm_produtos::abrirProdutos();
        DM->CDS_PRODUTOS->first();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("CLASSES1Click"), [] {
        {
            // The inner block ends the wait cursor before the window appears; otherwise it would
            // last as long as the modal window.
            ui::WaitCursor wait;
            DM->CDS_CLASSE->close();
            DM->CDS_CLASSE->setCommandText(TForm_classe::registerStatement());
            DM->CDS_CLASSE->open();
        }
        auto window = std::make_unique<TForm_classe>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("SUBCLASSE1Click"), [] {
        {
            ui::WaitCursor wait;
            // Closed first so that reopening runs the new statement.
            DM->CDS_SUBCLASSE->close();
            DM->CDS_SUBCLASSE->setCommandText(TForm_subclasse::registerStatement());
            DM->CDS_SUBCLASSE->open();
        }
        auto window = std::make_unique<TForm_subclasse>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("RIBUTAO1Click"), [] {
        auto window = std::make_unique<TForm_trib>();
        ui::showModal(window.get());
    });
    registerProductSearchOpeners();
}

} // namespace registers
