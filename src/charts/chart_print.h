#pragma once
// Charts print straight on the system's default printer, drawn as large as
// the page allows with their proportions kept; with no printer installed the
// page goes to the spool folder as PDF and the operator is told where.

#include "platform/report/printing.h"

#include <QString>

class QChartView;

namespace charts {

inline const QString kTituloImpressao = QStringLiteral("IMPRESSÃO DE GRÁFICO");

// Prints without telling anyone.
report::PrintResult printChart(QChartView& chart);
// Prints and tells the operator where a spooled page went, or why it failed.
void imprimirGrafico(QChartView& chart);

} // namespace charts
