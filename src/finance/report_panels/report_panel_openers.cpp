/*
 * Ties menu click names to the report panels. Registration only stores callbacks; when one runs,
 * it creates a class or booklet window, lets a mostrar function prepare it for one report, and
 * shows it modally.
 */
#include "finance/report_panels/report_panel_openers.h"

#include "finance/report_panels/painel_balanco.h"
#include "finance/report_panels/painel_comissao.h"
#include "finance/report_panels/painel_contas_mes.h"
#include "finance/report_panels/painel_tabelaprecos.h"
#include "finance/unt_carne.h"
#include "platform/ui/dialogs.h"
#include "registers/products/unt_classe.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

#include <memory>

namespace finance {

namespace {

// The window must be prepared before showModal, which holds control until it is closed. The
// unique_ptr then destroys it, so every opening starts with a new window.
template <class Window, class Show>
void abrirPainel(Show mostrar)
{
    auto window = std::make_unique<Window>(shell::mainWindow());
    mostrar(*window);
    ui::showModal(window.get());
}

void abrirContasDoMes(PainelContasDoMes::Lado lado)
{
    abrirPainel<TForm_classe>([lado](TForm_classe& window) { mostrarContasDoMes(window, lado); });
}

} // namespace

void registerReportPanelOpeners()
{
    // The strings are keys, not captions, and must keep their exact spelling, as in
    // abeladePreos1Click below.
    shell::registerOpener(QStringLiteral("RelatriodeContasaReceber1Click"),
                          [] { abrirContasDoMes(PainelContasDoMes::Lado::Receber); });
    shell::registerOpener(QStringLiteral("RelatriodeContasaPagar1Click"),
                          [] { abrirContasDoMes(PainelContasDoMes::Lado::Pagar); });
    // Three reports share TForm_carne; only the function passed in decides which panel it shows.
    shell::registerOpener(QStringLiteral("abeladePreos1Click"), [] { abrirPainel<TForm_carne>(&mostrarTabelaPrecos); });
    shell::registerOpener(QStringLiteral("Balanogeral1Click"), [] { abrirPainel<TForm_carne>(&mostrarBalanco); });
    shell::registerOpener(QStringLiteral("Comissodevendas1Click"), [] { abrirPainel<TForm_carne>(&mostrarComissao); });
}

} // namespace finance
