#pragma once
// Openers of the configuration, company-data and stock-position windows.

class TDM;

namespace shell {

// Registers "Sistema1Click", "LOJA1Click" and "PosiodoEstoque1Click" with the
// window-opener registry and makes dm.ABRIR_FORMCONFIG open the configuration
// window with only its database tabs. Called once at start-up.
void registerConfigWindows(TDM& dm);

// The configuration window from the menu (all tabs): created, shown modally, freed.
void abrirConfiguracao();
// The configuration window before the first connection: only the database
// tab and the second extras tab.
void abrirConfiguracaoInicial();
// The company window over DM->CDS_LOJA (opened read-only first).
void abrirDadosEmpresa();
// The stock-position panel of the general search (created when missing).
void abrirPosicaoEstoque();

} // namespace shell
