/*
 * Ties menu handler names to functions that build a form and run it modally. The data module gets
 * its own entry for the first start, which shares one helper with the menu entry and differs only
 * in hiding tabs.
 */
#include "shell/config_openers.h"

#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "shell/main_window_door.h"
#include "shell/unt_configsis.h"
#include "shell/unt_form_cloja.h"
#include "shell/unt_pesquisa.h"
#include "shell/window_openers.h"

#include <memory>

namespace shell {

namespace {

void showConfiguration(bool firstStart)
{
    auto form = std::make_unique<TForm_configsis>(shell::mainWindow());
    if (firstStart)
        form->hideTabsForFirstStart();
    // The form is owned here: showModal gets a bare pointer, and the form is destroyed when this
    // function returns.
    ui::showModal(form.get());
}

} // namespace

void abrirConfiguracao()
{
    showConfiguration(false);
}
void abrirConfiguracaoInicial()
{
    showConfiguration(true);
}

void abrirDadosEmpresa()
{
    // Opened and made read-only before the form exists, so its constructor already finds the
    // dataset in that state.
    DM->CDS_LOJA->open();
    DM->CDS_LOJA->setReadOnly(true);
    auto form = std::make_unique<TForm_loja>(shell::mainWindow());
    ui::showModal(form.get());
}

void abrirPosicaoEstoque()
{
    ensureFormPesquisa()->showStockPosition();
}

void registerConfigWindows(TDM& dm)
{
    registerOpener(QStringLiteral("Sistema1Click"), abrirConfiguracao);
    registerOpener(QStringLiteral("LOJA1Click"), abrirDadosEmpresa);
    registerOpener(QStringLiteral("PosiodoEstoque1Click"), abrirPosicaoEstoque);
    dm.abrirFormConfig = abrirConfiguracaoInicial;
}

} // namespace shell
