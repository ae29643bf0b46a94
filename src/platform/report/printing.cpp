/*
 * Prints prepared pages and writes them as PDF, with one painting loop, paintPages, behind both.
 * printReport asks makePrinter for a device, which is a PDF printer writing to the spool folder
 * when the system lists no printers, then settles resolution, copies and page range before
 * painting starts. exportPdf runs the same loop on a PDF writer. printerSetup uses makePrinter to
 * fill a dialog and copies the operator's choice back into the settings. The spool folder override
 * is one value shared by the whole process.
 */
#include "platform/report/printing.h"

#include "platform/base/paths.h"
#include "platform/base/safe_write.h"
#include "platform/db/freed_memory.h"
#include "platform/report/page_painter.h"
#include "platform/report/units.h"
#include "platform/ui/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

QString& spoolOverride()
{
    static QString folder;
    return folder;
}

QString newSpoolFile(const QString& jobName)
{
    QString base = base::plainFileName(jobName);
    if (base.isEmpty())
        base = QStringLiteral("relatorio");
    const QDir folder(spoolFolder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString path = folder.filePath(base + '-' + stamp + QStringLiteral(".pdf"));
    // The unnumbered name counts as the first, so a second file with the same name and stamp gets
    // the ending -2.pdf.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(base + '-' + stamp + '-' + QString::number(n) + QStringLiteral(".pdf"));
    return path;
}

QPageLayout layoutOf(const PreparedPage& page)
{
    // The page size is given as the page lies, but QPageSize wants it upright: a 297 x 210
    // landscape page becomes 210 x 297 here, and the layout's orientation turns it back.
    const QSizeF portrait = page.orientation == QPageLayout::Landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), page.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Paints pages [from, to] `copies` times on a paged device, one page each.
bool paintPages(QPagedPaintDevice& device, const PreparedReport& report, int from, int to, int copies, QString* error)
{
    // Must come before the first report.page(from): a start past the last page, such as 7 to 5,
    // ends here.
    if (report.pageCount() == 0 || from > to) {
        if (error)
            *error = QStringLiteral("nothing to print");
        return false;
    }
    // The first page has no newPage() call, so its layout has to be in place before begin() opens
    // it.
    device.setPageLayout(layoutOf(report.page(from)));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("cannot start the print job");
        return false;
    }
    // The PDF engine frees its compressor's state on every page; handing it
    // back to the system and faulting it in again cost as much as drawing.
    db::detail::keepFreedMemoryForReuse();
    const qreal dotsPerMm = device.logicalDpiX() / kMmPerInch;
    bool firstPage = true;
    QSizeF size = report.page(from).size;
    QPageLayout::Orientation orientation = report.page(from).orientation;
    // Copies come out collated: pages 1 to 2 twice are painted 1, 2, 1, 2.
    for (int copy = 0; copy < copies; ++copy)
        for (int number = from; number <= to; ++number) {
            const PreparedPage& page = report.page(number);
            if (!firstPage) {
                // A layout takes effect on the next page started, so it is set before newPage().
                // The comparison runs across copies too: the first page of copy two is compared
                // with the last page of copy one.
                if (page.size != size || page.orientation != orientation) {
                    device.setPageLayout(layoutOf(page));
                    size = page.size;
                    orientation = page.orientation;
                }
                device.newPage();
            }
            firstPage = false;
            paintPage(painter, page, dotsPerMm);
        }
    return painter.end();
}

} // namespace

QStringList availablePrinters()
{
    return QPrinterInfo::availablePrinterNames();
}
bool hasPrinters()
{
    return !availablePrinters().isEmpty();
}

QString spoolFolder()
{
    const QString folder =
        spoolOverride().isEmpty() ? base::programFolder() + QStringLiteral("/spool") : spoolOverride();
    QDir().mkpath(folder);
    return folder;
}

void setSpoolFolder(const QString& folder)
{
    spoolOverride() = folder;
}

std::unique_ptr<QPrinter> makePrinter(const PrintSettings& settings, QString* error, QString* spoolFile)
{
    const QStringList names = availablePrinters();
    if (names.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        const QString file = newSpoolFile(settings.jobName);
        printer->setOutputFileName(file);
        if (spoolFile)
            *spoolFile = file;
        return printer;
    }
    QPrinterInfo info;
    // A name wins over a position, and neither falls back to the default when it matches nothing.
    if (!settings.printerName.isEmpty()) {
        info = QPrinterInfo::printerInfo(settings.printerName);
    } else if (settings.printerIndex >= 0) {
        if (settings.printerIndex < names.size())
            info = QPrinterInfo::printerInfo(names[settings.printerIndex]);
    } else {
        info = QPrinterInfo::defaultPrinter();
        // A system can have printers without a default one; the first in the list is then taken.
        if (info.isNull())
            info = QPrinterInfo::printerInfo(names.first());
    }
    if (info.isNull()) {
        if (error)
            *error = QStringLiteral("printer not found");
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrintResult printReport(const PreparedReport& report, const PrintSettings& settings, int fromPage, int toPage)
{
    PrintResult result;
    PrintSettings job = settings;
    if (job.jobName.isEmpty())
        job.jobName = report.title;
    auto printer = makePrinter(job, &result.error, &result.spoolFile);
    if (!printer)
        return result;
    if (result.spoolFile.isEmpty())
        result.printerName = printer->printerName();
    printer->setDocName(job.jobName.isEmpty() ? QStringLiteral("relatorio") : job.jobName);
    printer->setFullPage(true);
    // PDF output takes the report's own dpi; a real printer keeps the one it was made with. This
    // must precede painting, where the scale is read.
    if (printer->outputFormat() == QPrinter::PdfFormat)
        printer->setResolution(int(report.deviceDpi));

    int copies = std::max(1, job.copies);
    // The count is read back to learn whether the printer took it. For 3 copies, either the
    // printer repeats one painted set or paintPages paints three.
    printer->setCopyCount(copies);
    if (printer->supportsMultipleCopies() && printer->copyCount() == copies)
        copies = 1; // the printer makes the copies
    // On a 10-page report, 0 and 12 both give 10.
    const int last = toPage <= 0 ? report.pageCount() : std::min(toPage, report.pageCount());
    result.ok = paintPages(*printer, report, std::max(1, fromPage), last, copies, &result.error);
    return result;
}

QString spooledText(const QString& spoolFile)
{
    return QStringLiteral("Não há impressora instalada neste computador. O documento foi gravado em PDF em:\n")
        + QDir::toNativeSeparators(spoolFile);
}

void tellSpooled(const PrintResult& result, const QString& title)
{
    // spoolFile is filled before painting, so it alone does not mean that the PDF was written.
    if (result.ok && !result.spoolFile.isEmpty())
        ui::message(spooledText(result.spoolFile), title, ui::Icon::Information);
}

bool exportPdf(const PreparedReport& report, const QString& path, QString* error)
{
    // Streamed into the file as pages are drawn: memory stays flat in the
    // number of pages.
    return base::writeFileSafely(
        path,
        [&report](QIODevice& out, QString* why) {
            // The writer lives inside the callback, so it is gone before writeFileSafely goes on
            // with the file.
            QPdfWriter writer(&out);
            writer.setResolution(int(report.deviceDpi));
            writer.setTitle(report.title);
            writer.setCreator(QStringLiteral("quiranova"));
            return paintPages(writer, report, 1, report.pageCount(), 1, why);
        },
        error);
}

bool printerSetup(PrintSettings& settings, QWidget* parent)
{
    // The saved printer may be gone; the default then opens the dialog so that another can be
    // chosen.
    auto printer = makePrinter(settings);
    if (!printer)
        printer = makePrinter(PrintSettings{});
    if (!printer)
        return false;
    printer->setCopyCount(std::max(1, settings.copies));
    QPrintDialog dialog(printer.get(), parent);
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return false;
    settings.printerName = printer->printerName();
    // Gives -1 when the name is not in the list, which makePrinter reads as no position.
    settings.printerIndex = availablePrinters().indexOf(settings.printerName);
    settings.copies = printer->copyCount();
    return true;
}

} // namespace report
