#include "finance/finance_openers.h"

#include "finance/category_panel.h"
#include "finance/unt_caixa.h"
#include "finance/unt_pagar.h"
#include "platform/ui/dialogs.h"
#include "registers/products/unt_classe.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

#include <memory>

namespace finance {

namespace {

void abrirCategorias(CategoryUse use)
{
    auto window = std::make_unique<TForm_classe>(shell::mainWindow());
    mostrarCategorias(*window, use);
    ui::showModal(window.get());
}

template <class Window>
void abrir()
{
    auto window = std::make_unique<Window>(shell::mainWindow());
    ui::showModal(window.get());
}

} // namespace

void registerFinanceOpeners()
{
    shell::registerOpener(QStringLiteral("ParaoContasaPagar1Click"), [] { abrirCategorias(CategoryUse::Payables); });
    shell::registerOpener(QStringLiteral("ParaoMovdeCaixa1Click"), [] { abrirCategorias(CategoryUse::CashBook); });
    shell::registerOpener(QStringLiteral("C1Click"), [] { abrir<TForm_caixa>(); });
    shell::registerOpener(QStringLiteral("CadastroConsulta1Click"), [] { abrir<TForm_pagar>(); });
}

} // namespace finance
