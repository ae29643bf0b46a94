// The product register's duplicate and fiscal copy.

#include "registers/products/unt_produtos.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/double_click.h"
#include "registers/products/unt_duplica_prod.h"
#include "registers/products/unt_fiscal_prod.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

// Offers two copies of the product on screen: a duplicate under a new code and a fiscal copy. Both
// do nothing while a record is being edited or the dataset is closed or empty, and both hand the
// current field values to a modal panel.
void TForm_produtos::wireCopies()
{
    connect(BTN_DUPLICAR, &QPushButton::clicked, this, [this] { BTN_DUPLICARClick(); });
    ui::onDoubleClick(LBL_CODIGO, [this] { LBL_CODIGODblClick(); });
    keys().map(
        Qt::CTRL | Qt::Key_F9, [] { fiscal::definirCaminho(); }, [this] { return DB_NOME->hasFocus(); });
}

void TForm_produtos::BTN_DUPLICARClick()
{
    db::ClientDataSet& produtos = *DM->CDS_PRODUTOS;
    if (isEditing() || !produtos.isActive() || produtos.isEmpty())
        return;
    TForm_duplicaprod panel(field("COD_PROD").asInt64(), field("NOME_PROD").asString(), field("CUSTF_PROD").asFloat(),
                            this);
    // An accepted panel that reports code 0 counts as no duplicate, so the current record stays in
    // place.
    if (ui::showModal(&panel) != QDialog::Accepted || panel.novoCodigo() == 0)
        return;
    // Reopening comes first so that locate searches freshly read rows.
    abrirProdutos();
    produtos.locate(QStringLiteral("COD_PROD"), panel.novoCodigo());
}

void TForm_produtos::LBL_CODIGODblClick()
{
    db::ClientDataSet& produtos = *DM->CDS_PRODUTOS;
    if (isEditing() || !produtos.isActive() || produtos.isEmpty())
        return;
    // Tested before the panel is built: without a connection no dialog opens.
    if (!TForm_fiscalprod::testaConexao())
        return;
    TForm_fiscalprod panel(field("COD_PROD").asInt64(), field("NOME_PROD").asString(), field("ESTOQ_PROD").asFloat(),
                           field("CUST_PROD").asFloat(), this);
    ui::showModal(&panel);
}
