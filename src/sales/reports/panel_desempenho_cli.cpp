/*
 * Sets up the shared performance panel for customers, with the list by income first and the list
 * by items bought second.
 */
#include "sales/reports/panel_desempenho_cli.h"

#include "sales/reports/unt_rel_desempenho.h"

TPanel_desempenho_cli::TPanel_desempenho_cli(QWidget* parent)
    : PainelDesempenho(QStringLiteral("Panel_desempenho_cli"), QStringLiteral("DESEMPENHO DE CLIENTES"),
                       Desempenho::MaisRendaCli, QStringLiteral("Clientes que + Geram Renda nas Compras"),
                       Desempenho::MaisCompraCli, QStringLiteral("Clientes que + Compraram Produtos(itens)"), parent)
{}
