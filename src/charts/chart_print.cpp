/*
 * Renders the chart view onto one page of the printer or spool PDF that makePrinter() supplies.
 * printChart() passes failures back in its result, and imprimirGrafico() turns that result into
 * messages.
 */
#include "charts/chart_print.h"

#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"

#include <QChartView>
#include <QPainter>
#include <QPrinter>

namespace charts {

report::PrintResult printChart(QChartView& chart)
{
    report::PrintResult result;
    report::PrintSettings settings;
    settings.jobName = QStringLiteral("grafico");
    auto printer = report::makePrinter(settings, &result.error, &result.spoolFile);
    if (!printer)
        return result;
    // A spool file means the page goes to PDF, so no printer name is kept.
    if (result.spoolFile.isEmpty())
        result.printerName = printer->printerName();
    printer->setDocName(chart.chart()->title());
    QPainter painter;
    if (!painter.begin(printer.get())) {
        result.error = QStringLiteral("cannot start the print job");
        return result;
    }
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    // A view of 860 x 470 on a page of 4300 x 6000 is scaled by 5, to 4300 x 2350.
    const QSizeF size = QSizeF(chart.size()).scaled(page.size(), Qt::KeepAspectRatio);
    chart.render(&painter, QRectF(QPointF(0, 0), size), chart.rect(), Qt::KeepAspectRatio);
    result.ok = painter.end();
    return result;
}

void imprimirGrafico(QChartView& chart)
{
    ui::WaitCursor wait;
    const report::PrintResult result = printChart(chart);
    // The wait cursor goes before a message box can open.
    wait.release();
    if (!result.ok) {
        shell::showError(QStringLiteral("Não foi possível imprimir o gráfico.\nDetalhes: ") + result.error);
        return;
    }
    report::tellSpooled(result, kTituloImpressao);
}

} // namespace charts
