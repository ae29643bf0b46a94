/*
 * Opens the customer, supplier and related windows from the shell, which finds each opener by the
 * name given in registerCustomerOpeners(). An opener first checks the operator's level where there
 * is a limit, then prepares its window and shows it modally. The customer register, the profit
 * panel and the inactive list are views of one TForm_cliente from ensureFormCliente(); the other
 * windows are built for one opening and destroyed when the opener returns.
 */
#include "registers/customers/customer_openers.h"
#include "registers/products/unt_subclasse.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "registers/common/window_doors.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/panel_listacli.h"
#include "registers/customers/unt_cliente.h"
#include "registers/customers/unt_formhistcli.h"
#include "registers/customers/unt_fornecedor.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace registers {

namespace {

// True (after the message) when the operator's level is above maxLevel.
bool refusedAbove(int maxLevel)
{
    // A lower number means more rights: with a limit of 2, levels up to 2 pass and level 3 gets
    // the message.
    if (shell::session().nivel_oper <= maxLevel)
        return false;
    ui::message(customers::levelRefusal(), shell::identity::caption);
    return true;
}

void abrirClientes()
{
    if (refusedAbove(3))
        return;
    TForm_cliente* form = ensureFormCliente();
    form->mostrarCadastro();
    // Fresh rows at every opening.
    DM->CDS_CLIENTE->close();
    DM->CDS_CLIENTE->open();
    ui::showModal(form);
}

void abrirLucros()
{
    if (refusedAbove(2))
        return;
    // The same window as the customer register, but with a stricter limit: a level 3 operator can
    // open the register and not the profits.
    TForm_cliente* form = ensureFormCliente();
    form->mostrarPainelLucro();
    ui::showModal(form);
}

void abrirInativos()
{
    if (refusedAbove(3))
        return;
    TForm_cliente* form = ensureFormCliente();
    form->mostrarPainelInativos();
    ui::showModal(form);
}

void abrirFornecedores()
{
    if (refusedAbove(3))
        return;
    // Opened before the window is built, so the supplier rows are there when it appears.
    DM->CDS_FORNE->open();
    auto form = std::make_unique<TForm_fornecedor>(mainWindow());
    ui::showModal(form.get());
}

void abrirTecnicos()
{
    if (refusedAbove(2))
        return;
    auto form = std::make_unique<TForm_fornecedor>(mainWindow());
    form->mostrarTecnicos();
    ui::showModal(form.get());
}

void abrirListaClientes()
{
    if (refusedAbove(3))
        return;
    // The list panel shown over the subclass window, at its top left corner.
    auto form = std::make_unique<TForm_subclasse>(mainWindow());
    form->setCaption(QStringLiteral("QUIRANOVA - Lista de Clientes"));
    auto* panel = new TPanel_LISTACLI(form.get());
    panel->ed_pesq->setVisible(true);
    // Grows the window only where it is too small: 500 x 300 becomes 620 x 300. The panel takes
    // its size from the window on the next line, so the resize must come first.
    form->resize(form->size().expandedTo(QSize(620, 260)));
    panel->setGeometry(QRect(QPoint(0, 0), form->size()));
    panel->setAutoFillBackground(true);
    panel->raise();
    panel->show();
    // Only the panel takes the keyboard: the covered register stays out of the Tab order.
    for (QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != panel)
            child->setEnabled(false);
    panel->setFocus();
    // The raw pointer stays valid while the window is shown, since the unique_ptr holds the form
    // until showModal() returns.
    form->keys().map(Qt::Key_F2, [f = form.get()] { f->close(); });
    form->keys().map(Qt::Key_Escape, [f = form.get()] { f->close(); });
    ui::showModal(form.get());
}

// Has no level check, so it opens for any operator, with the customer code empty.
void abrirHistorico()
{
    auto form = std::make_unique<TForm_histcli>(mainWindow());
    form->ED_CODCLI->clear();
    ui::showModal(form.get());
}

} // namespace

void registerCustomerOpeners()
{
    shell::registerOpener(QStringLiteral("CLIENTE1Click"), abrirClientes);
    shell::registerOpener(QStringLiteral("LucrosemVendas1Click"), abrirLucros);
    shell::registerOpener(QStringLiteral("ConsultaClientesInativos1Click"), abrirInativos);
    shell::registerOpener(QStringLiteral("FORNECEDOR1Click"), abrirFornecedores);
    shell::registerOpener(QStringLiteral("CadastrarExecutores1Click"), abrirTecnicos);
    shell::registerOpener(QStringLiteral("ListadeClientes1Click"), abrirListaClientes);
    shell::registerOpener(QStringLiteral("HistricodoCliente1Click"), abrirHistorico);
}

} // namespace registers
