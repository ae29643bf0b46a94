/*
 * Registers one opener for each menu entry, keyed by name, so the shell can open these windows
 * without including their headers. An opener builds its window only when called, shows it modally
 * and destroys it on return. registerProductToolOpeners() has to run before any of the entries is
 * used.
 */
#include "registers/products/product_tool_openers.h"

#include "platform/ui/dialogs.h"
#include "registers/printing/unt_cartas.h"
#include "registers/printing/unt_etiqueta.h"
#include "registers/products/unt_form_atual_preco.h"
#include "registers/products/unt_formctrl_venc.h"
#include "registers/products/unt_histprod.h"
#include "shell/program_identity.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <memory>

namespace registers {

void registerProductToolOpeners()
{
    shell::registerOpener(QStringLiteral("Atualizarpreos1Click"), [] {
        auto window = std::make_unique<TForm_atualiza_preco>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("GerarCartadeCobrana1Click"), [] {
        auto window = std::make_unique<TForm_cartas>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("GerarEtiquetas1Click"), [] {
        auto window = std::make_unique<TForm_etiquetas>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Histricodeprodutos1Click"), [] {
        auto window = std::make_unique<TForm_HistProd>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("ProdutosForadaValidade1Click"), [] {
        // A value other than 1 counts as switched off: the user gets the message and no window is
        // built. The setting is read at each call, not at registration.
        if (shell::settings().usar_venc != 1) {
            ui::message(QStringLiteral("Essa função de CONTROLE DE VENCIMENTO DE PRODUTOS não está ativa no programa."),
                        shell::identity::caption, ui::Icon::Information);
            return;
        }
        auto window = std::make_unique<TForm_ctrl_venc>();
        ui::showModal(window.get());
    });
}

} // namespace registers
