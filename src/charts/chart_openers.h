#pragma once

namespace charts {

// GRÁFICOS|VENDAS and GRÁFICOS|COMPRAS.
void registerChartOpeners();

} // namespace charts
