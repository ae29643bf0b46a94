/*
 * Prints plain text lines as one job and holds the two layout steps that go with it. printText
 * repeats the lines for the copies, sets up printer and font, and draws what layoutTextLines
 * places. wrapLines is separate: printText does not call it, so lines that need wrapping must be
 * wrapped beforehand.
 */
#include "platform/report/text_printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace report {

// With lineStep 20, topOffset 10 and pageHeight 50, lines land at y 10 and 30, and the third opens
// page 1 at y 10.
std::vector<TextLinePlacement> layoutTextLines(const QStringList& lines, int lineStep, int topOffset, int pageHeight)
{
    std::vector<TextLinePlacement> placed;
    int page = 0;
    int y = topOffset;
    for (const QString& line : lines) {
        // A line that would run over the bottom edge goes to the next page
        // (unless it is the first line of a page and can go nowhere else).
        if (y + lineStep > pageHeight && y > topOffset) {
            ++page;
            y = topOffset;
        }
        placed.push_back({page, y, line});
        y += lineStep;
    }
    return placed;
}

QStringList wrapLines(const QStringList& lines, const QFont& font, qreal widthPixels96)
{
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(96 / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF metrics(font, &device);

    QStringList wrapped;
    for (QString rest : lines) {
        while (metrics.horizontalAdvance(rest) > widthPixels96 && rest.size() > 1) {
            qsizetype fit = 1;
            while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= widthPixels96)
                ++fit;
            // The blank stays at the end of the line: for "abcd efgh" with fit 6, blank is 4 and
            // cut 5. A blank at position 0 does not count, and fit is at least 1, so each pass
            // shortens rest and the loop ends.
            const qsizetype blank = rest.left(fit + 1).lastIndexOf(' ');
            const qsizetype cut = blank > 0 ? blank + 1 : fit;
            wrapped << rest.left(cut);
            rest = rest.mid(cut);
        }
        wrapped << rest;
    }
    return wrapped;
}

PrintResult printText(const QStringList& lines, const TextPrintOptions& options)
{
    PrintResult result;
    PrintSettings settings = options.printer;
    if (settings.jobName.isEmpty())
        settings.jobName = QStringLiteral("comprovante");
    auto printer = makePrinter(settings, &result.error, &result.spoolFile);
    if (!printer)
        return result;
    if (result.spoolFile.isEmpty())
        result.printerName = printer->printerName();
    else
        printer->setResolution(int(options.spoolDpi));
    printer->setDocName(settings.jobName);

    QStringList text;
    // A count below 1 prints once. Copies follow each other directly, without a page break between
    // them.
    for (int copy = 0; copy < std::max(1, settings.copies); ++copy)
        text += lines;

    QPainter painter;
    if (!painter.begin(printer.get())) {
        result.error = QStringLiteral("cannot start the print job");
        return result;
    }
    QFont font(options.fontFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(options.pointSize);
    painter.setFont(font);
    const QFontMetrics metrics(font, printer.get());
    const int lineStep = metrics.height() + options.extraLineStep;
    const int pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height();

    int page = 0;
    for (const auto& placed : layoutTextLines(text, lineStep, options.topOffset, pageHeight)) {
        // Page numbers rise by at most one from line to line, so one newPage() is enough.
        if (placed.page != page) {
            printer->newPage();
            page = placed.page;
        }
        // drawText wants the baseline while placed.y is the line's top, hence the ascent.
        painter.drawText(options.leftOffset, placed.y + metrics.ascent(), placed.text);
    }
    result.ok = painter.end(); // the job ends also when drawing failed
    return result;
}

} // namespace report
