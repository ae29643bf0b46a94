/*
 * Opens the product register modally on a single product. The shared dataset CDS_PRODUTOS is
 * loaded before the window is shown, and errors from creating, loading or showing it end in one
 * message.
 */
#include "sales/product_register_view.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/products/product_sql.h"
#include "registers/products/unt_produtos.h"
#include "shell/error_door.h"

#include <QPushButton>

#include <memory>

namespace sales {

void abrirCadastroDoProduto(QWidget* parent, qint64 codProd)
{
    try {
        auto cadastro = std::make_unique<TForm_produtos>(parent);
        {
            ui::WaitCursor wait;
            auto& produtos = *DM->CDS_PRODUTOS;
            // Closed first so that the new statement and its parameter apply at the open below.
            // The inner block ends the wait cursor before the modal window appears.
            produtos.close();
            produtos.setCommandText(product_sql::registerColumns()
                                    + QStringLiteral(" from PRODUTOS WHERE COD_PROD = :COD_PROD ORDER BY cod_prod"));
            produtos.setParam(QStringLiteral("COD_PROD"), codProd);
            produtos.open();
        }
        cadastro->BTN_LOCALIZAR->setEnabled(false);
        ui::showModal(cadastro.get());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

} // namespace sales
