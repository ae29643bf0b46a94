/*
 * Sets up the shared performance panel for products, with the most sold as the first list and the
 * least sold as the second.
 */
#include "sales/reports/panel_desempenho.h"

#include "sales/reports/unt_rel_desempenho.h"

TPanel_desempenho::TPanel_desempenho(QWidget* parent)
    : PainelDesempenho(QStringLiteral("Panel_desempenho"), QStringLiteral("DESEMPENHO DE PRODUTOS"),
                       Desempenho::MaisVendidos, QStringLiteral("Produtos Mais vendidos"), Desempenho::MenosVendidos,
                       QStringLiteral("Produtos Menos vendidos"), parent)
{}
