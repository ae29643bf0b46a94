/*
 * Ties report menu items to their panels by registering one opener per item name. Nothing is built
 * at registration: each run of an opener creates a new panel and hands it to abrirNoClasse with
 * the date box to focus.
 */
#include "sales/reports/report_openers.h"

#include "platform/ui/date_edit.h"
#include "sales/reports/panel_compras.h"
#include "sales/reports/panel_desempenho.h"
#include "sales/reports/panel_desempenho_cli.h"
#include "sales/reports/panel_servico.h"
#include "sales/reports/panel_vendas.h"
#include "sales/reports/report_panel.h"
#include "shell/window_openers.h"

namespace sales::reports {

void registerReportOpeners()
{
    shell::registerOpener(QStringLiteral("Vendas2Click"), [] {
        auto* painel = new TPanel_vendas;
        // The class window takes the parentless panel. The captured pointer stays valid because
        // abrirNoClasse calls the loader before its modal loop; panels without lists to load pass
        // none.
        abrirNoClasse(painel, painel->DateEdit1, [painel] { painel->carregar(); });
    });
    shell::registerOpener(QStringLiteral("Compras3Click"), [] {
        auto* painel = new TPanel_compras;
        abrirNoClasse(painel, painel->DateEdit5, [painel] { painel->carregar(); });
    });
    shell::registerOpener(QStringLiteral("Servios3Click"), [] {
        auto* painel = new TPanel_servico;
        abrirNoClasse(painel, painel->DateEdit7);
    });
    shell::registerOpener(QStringLiteral("DesempenhodeProdutos1Click"), [] {
        auto* painel = new TPanel_desempenho;
        abrirNoClasse(painel, painel->DateEdit3);
    });
    shell::registerOpener(QStringLiteral("Desempenho1Click"), [] {
        auto* painel = new TPanel_desempenho_cli;
        abrirNoClasse(painel, painel->DateEdit9);
    });
}

} // namespace sales::reports
