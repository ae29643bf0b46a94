/*
 * Paints the tape and the naming table as text at printer coordinates. A caller can get its
 * printer from defaultPrinter and hands it to printTape or printTable, which open a painter on it,
 * move y down line by line and start a new page before the text runs off the paper.
 */
#include "calculator/calc_print.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/printing.h"
#include "platform/ui/fonts.h"

namespace calc {

namespace {

constexpr int kLinesPerPage = 52;
constexpr int kPdfResolution = 300; // the dots the printer coordinates assume

// Text placed by its top-left corner, as on the printer canvas.
void textOut(QPainter& p, int x, int y, const QString& text)
{
    // drawText places the baseline, so the ascent is added to make y the top of the text.
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

} // namespace

std::unique_ptr<QPrinter> defaultPrinter(const QString& documentName, QString* spoolFile)
{
    report::PrintSettings settings;
    settings.jobName = documentName;
    auto printer = report::makePrinter(settings, nullptr, spoolFile);
    if (!printer)
        return std::make_unique<QPrinter>(QPrinter::HighResolution); // fails to open: reported by the caller
    printer->setDocName(documentName);
    // Only a PDF gets its resolution and paper set here. The fixed coordinates would cover a
    // different share of the page at another resolution.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        printer->setResolution(kPdfResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
    }
    return printer;
}

QString tapePrintLine(const QString& line)
{
    return line.rightJustified(20, QLatin1Char(' '));
}

bool printTape(QPrinter& printer, const QStringList& lines)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.setFont(ui::windowsFont(QStringLiteral("Courier New"), 12));
    const int step = p.fontMetrics().height() + 10;
    const int pageBottom = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 20;
    textOut(p, 50, y, printer.docName());
    int page = 1;
    int onPage = 0;
    for (int i = 0; i < lines.size(); ++i) {
        y += step;
        textOut(p, 25, y, tapePrintLine(lines[i]));
        // A page also ends where the paper does, so that no line is lost
        // below its edge on a fine-resolution printer.
        const bool paperFull = y + 3 * step > pageBottom;
        // Room is kept for the footer: with a step of 100 and a bottom of 1000, a line at 720 ends
        // the page and the footer goes to 820. The paper test does not apply to the last line, as
        // nothing follows that would need a new page.
        if (++onPage == kLinesPerPage || (paperFull && i + 1 < lines.size())) {
            y += step;
            textOut(p, 25, y, QStringLiteral("Página: ") + QString::number(page));
            printer.newPage();
            ++page;
            onPage = 0;
            y = 20 - step; // the next line lands on y 20
        }
    }
    return p.end();
}

bool printTable(QPrinter& printer, const QString& title, const std::vector<NamingTable::Row>& rows)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QFont titleFont = ui::windowsFont(QStringLiteral("Arial"), 12, true);
    const QFont headFont = ui::windowsFont(QStringLiteral("Arial"), 11);
    const QFont rowFont = ui::windowsFont(QStringLiteral("Courier New"), 11);
    // The columns are spaced in widths of this letter as measured on the printer itself, so they
    // follow its resolution.
    const int letter = QFontMetrics(titleFont, &printer).horizontalAdvance(QLatin1Char('a'));
    const int pageBottom = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    constexpr int left = 560;

    int y = 0;
    auto pageHead = [&] {
        y = 30;
        p.setFont(titleFont);
        // Centres the title by counting 28 units for each character: ten characters start at (2200
        // - 280) / 2 = 960.
        textOut(p, (2200 - 28 * static_cast<int>(title.size())) / 2, y, title);
        y += p.fontMetrics().height() + 10;
        p.setFont(headFont);
        p.drawLine(left, y, 1700, y);
        y += 5;
        textOut(p, left, y, QStringLiteral("|     DESCRIÇÃO    "));
        textOut(p, left + 29 * letter, y, QStringLiteral("|      VALOR      |"));
        y += p.fontMetrics().height() + 5;
        p.drawLine(left, y, 1700, y);
        y += 10;
        p.setFont(rowFont);
    };
    pageHead();
    // Measured after pageHead, which leaves the row font selected.
    const int step = p.fontMetrics().height() + 5;
    for (const NamingTable::Row& row : rows) {
        // Checked before drawing, so a row moves whole to the next page, under a repeated heading.
        if (y + step > pageBottom - 100) {
            printer.newPage();
            pageHead();
        }
        textOut(p, left, y, row.name);
        textOut(p, left + 30 * letter, y, row.value);
        textOut(p, left + 40 * letter, y, row.op);
        y += step;
    }
    return p.end();
}

} // namespace calc
