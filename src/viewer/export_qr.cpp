/*
 * Exports the previewed report page by page, as numbered picture files or as one PDF. Each export
 * method hands a page writer to runExport, which shows the progress, walks the pages from 1 and
 * turns a std::exception into an error message and a false result. The picture formats share
 * exportPictures and differ in extension and encoder. The PDF stays open across the pages and is
 * ended by the finish step.
 */
#include "viewer/export_qr.h"

#include "platform/base/safe_write.h"
#include "platform/report/preview_widget.h"
#include "platform/report/units.h"
#include "platform/ui/dialogs.h"
#include "viewer/jpeg_encoder.h"
#include "viewer/metafile_writers.h"
#include "viewer/page_images.h"
#include "viewer/print_pdf.h"
#include "viewer/unt_prgrs.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace viewer {

namespace {

constexpr int kUserNameBuffer = 21; // 20 characters and the closing zero

// Throws on failure, which makes runExport stop at this page.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!base::writeFileSafely(path, bytes, &error))
        throw std::runtime_error(("cannot write " + error).toStdString());
}

QByteArray bmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw std::runtime_error("cannot encode the page as BMP");
    return bytes;
}

} // namespace

// Takes USER from the environment, else the account name of the effective user. A name longer than
// 20 characters gives an empty result, not a shortened one.
QString GetWindowsUserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        if (const passwd* entry = getpwuid(geteuid()))
            name = QString::fromLocal8Bit(entry->pw_name);
    if (name.size() > kUserNameBuffer - 1)
        return {};
    return name;
}

// Adds pad once for each missing character, so pad should be one character long. Text already long
// enough comes back whole: 7 becomes "0007", 12345 stays as it is.
QString PadLeft(const QString& text, int length, const QString& pad)
{
    QString result = text;
    for (qsizetype missing = length - text.size(); missing > 0; --missing)
        result.prepend(pad);
    return result;
}

// Name "rel", page 3 and extension "bmp" give "rel0003.bmp".
QString pageFileName(const QString& chosenName, int page, const QString& extension)
{
    return chosenName + PadLeft(QString::number(page), 4, QStringLiteral("0")) + u'.' + extension;
}

TExportQR::TExportQR(QObject* owner) : QObject(owner) {}

// Null when no preview is set; runExport counts that as no pages.
report::PreparedReportPtr TExportQR::report() const
{
    return Preview ? Preview->report() : nullptr;
}

// Success means every page was written and finish ran. An exception ends the loop, and nothing
// here removes pages already written.
bool TExportQR::runExport(const PageWriter& writePage, const std::function<void()>& finish)
{
    const report::PreparedReportPtr source = report();
    const int count = source ? source->pageCount() : 0;
    std::unique_ptr<TFPrgrs> progress;
    try {
        // An empty report takes the same way out as a failed page: message and false.
        if (count == 0)
            throw std::runtime_error("no report to export");
        progress = std::make_unique<TFPrgrs>();
        progress->setWindowTitle(QStringLiteral("Exporting..."));
        progress->PB->setRange(0, count - 1);
        progress->PB->setValue(0);
        progress->Accion->setText(QStringLiteral("Processing page 1 of %1...").arg(count));
        progress->show();
        for (int page = 1; page <= count; ++page) {
            progress->Accion->setText(QStringLiteral("Processing page %1 of %2...").arg(page).arg(count));
            progress->Accion->repaint();
            writePage(page, source->page(page));
            // The range ends at count - 1, so three pages show 1, 2 and 2.
            progress->PB->setValue(std::min(page, count - 1));
            // Optional hook, called after the page is written and while the progress window still
            // exists.
            if (afterPage)
                afterPage(page, progress.get());
        }
        // Inside the try, so a failure while closing the document is reported like one on a page.
        if (finish)
            finish();
    } catch (const std::exception&) {
        // The progress window goes first, so that it does not stay open behind the message.
        progress.reset();
        ui::showError(QStringLiteral("Internal error occured!\nCannot export Report..."));
        return false;
    }
    return true;
}

// Encodes and writes one page before the next, so only one encoded picture is held at a time.
bool TExportQR::exportPictures(const QString& fileName, const QString& extension,
                               const std::function<QByteArray(const report::PreparedPage&)>& encode)
{
    return runExport([&](int page, const report::PreparedPage& content) {
        writeFile(pageFileName(fileName, page, extension), encode(content));
    });
}

bool TExportQR::ExportBMP(const QString& fileName)
{
    return exportPictures(fileName, QStringLiteral("bmp"),
                          [](const report::PreparedPage& page) { return bmpBytes(toEightBits(pageBitmap(page))); });
}

bool TExportQR::ExportJPG(const QString& fileName)
{
    return exportPictures(fileName, QStringLiteral("jpg"), [](const report::PreparedPage& page) {
        return encodeJpeg(toEightBits(pageBitmap(page)), 90);
    });
}

bool TExportQR::ExportEMF(const QString& fileName)
{
    // One dpi, the screen's horizontal one, serves both axes here and in ExportWMF.
    return exportPictures(fileName, QStringLiteral("emf"),
                          [](const report::PreparedPage& page) { return pageToEmf(page, screenDpiX()); });
}

bool TExportQR::ExportWMF(const QString& fileName)
{
    return exportPictures(fileName, QStringLiteral("wmf"),
                          [](const report::PreparedPage& page) { return pageToWmf(page, screenDpiX()); });
}

// The page's own orientation does not matter; only landscape decides which side is the width. A4
// gives about 595.3 x 841.9 points upright.
QSizeF pdfPaperPoints(const QSizeF& pageMm, bool landscape)
{
    const qreal shortSide = std::min(pageMm.width(), pageMm.height()) * 72 / report::kMmPerInch;
    const qreal longSide = std::max(pageMm.width(), pageMm.height()) * 72 / report::kMmPerInch;
    return landscape ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
}

QRectF pdfPicturePlace(const QSize& pixels, qreal dpiX, qreal dpiY, const QSizeF& page)
{
    // The picture's own size in points, scaled by one factor to fit the page
    // and centred: its proportions are the page's.
    const QSizeF natural(pixels.width() * 72 / dpiX, pixels.height() * 72 / dpiY);
    // An empty picture has no proportions to keep, and its zero sides would be divisors below.
    if (natural.isEmpty())
        return {};
    // The tighter side decides. A picture of 960 x 480 pixels at 96 dpi is 720 x 360 points; on a
    // 595 x 842 page it becomes 595 x 297.5 and starts at y = 272.25.
    const qreal scale = std::min(page.width() / natural.width(), page.height() / natural.height());
    const QSizeF size = natural * scale;
    return QRectF(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
}

// The document object lives through the whole run and is shared by both callbacks.
bool TExportQR::ExportPDF(const QString& fileName, bool landscape)
{
    TPrintPDF pdf;
    pdf.TITLE = QStringLiteral("QuickReport");
    const QString user = GetWindowsUserName();
    // GetWindowsUserName() may give nothing, and the program name then stands in as author.
    pdf.Author = user.isEmpty() ? QStringLiteral("Repvisor 1.0") : user;
    pdf.Subject = QStringLiteral("QuickReport Management Tool");
    pdf.Creator = QStringLiteral("Repvisor 1.0");
    pdf.Producer = QStringLiteral("Repvisor 1.0");
    pdf.Keywords = Keywords;
    pdf.FileName = fileName;

    const int count = report() ? report()->pageCount() : 0;
    bool begun = false;
    return runExport(
        [&](int page, const report::PreparedPage& content) {
            // The document begins with the first page, whose size sets the paper in whole points,
            // such as 595 x 842 for A4. This code does not set it again, so later pages are fitted
            // to the same paper.
            if (!begun) {
                pdf.BeginDoc();
                // The report's own paper, turned as the operator chose.
                const QSizeF paper = pdfPaperPoints(content.size, landscape);
                pdf.PageWidth = int(std::lround(paper.width()));
                pdf.PageHeight = int(std::lround(paper.height()));
                begun = true;
            }
            const QImage bitmap = pageBitmap(content);
            const QRectF placed =
                pdfPicturePlace(bitmap.size(), screenDpiX(), screenDpiY(), QSizeF(pdf.PageWidth, pdf.PageHeight));
            pdf.DrawPicture(placed.x(), placed.y(), placed.width(), placed.height(), bitmap);
            // A new page is opened only when another one follows; otherwise the document would end
            // with a blank page.
            if (page < count)
                pdf.NewPage();
        },
        [&] { pdf.EndDoc(); });
}

} // namespace viewer
