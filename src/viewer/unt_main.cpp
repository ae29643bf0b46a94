/*
 * Runs the main window of the report viewer: it opens a report from the command line or a dialog,
 * shows it in the preview, and saves, prints or exports it. LoadReport replaces report_ and hands
 * it to the preview; its callers then set the file name and page, and UpdateStatus and
 * EnableControls bring the window in line. The page buttons change currentPage_ first and showPage
 * carries it to the preview or takes it back. Zoom changes go to the preview, and the label is
 * read back from it. Exports go through DoExport, which picks the format from the button's tag.
 */
#include "viewer/unt_main.h"

#include "platform/report/preview_widget.h"
#include "platform/report/printing.h"
#include "platform/report/qrp_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "viewer/command_line.h"
#include "viewer/export_qr.h"
#include "viewer/file_association.h"
#include "viewer/page_arrows.h"
#include "viewer/unt_pdf.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdio>

namespace viewer {

namespace {

const char* const kTagProperty = "Tag";

QString noFileText()
{
    return QStringLiteral("No file opened");
}

// The file name and page part of the status: what follows the last folder separator.
QString afterLastSeparator(const QString& text)
{
    // With no separator the index is -1, so mid(0) keeps the whole text. /tmp/a.qrp (page 1 of 3)
    // becomes a.qrp (page 1 of 3).
    const qsizetype separator = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    return text.mid(separator + 1);
}

// An extension already typed stays, even if it differs from the default.
QString withDefaultExtension(const QString& path, const QString& extension)
{
    return fileExtension(path).isEmpty() ? path + extension : path;
}

} // namespace

// The widgets have to exist first: FormCreate writes to the labels and the preview, and may load
// and print a report.
TfrmMain::TfrmMain(const QStringList& args, QWidget* parent) : ui::MainForm(parent)
{
    buildWindow();
    FormCreate(args);
}

TfrmMain::~TfrmMain() = default;

// Made at the first PDF export and reused for later ones, so DoExport resets its choice each time.
TfrmPDF* TfrmMain::frmPDF()
{
    if (!frmPDF_)
        frmPDF_ = new TfrmPDF(this);
    return frmPDF_;
}

void TfrmMain::buildWindow()
{
    setCaption(QStringLiteral("Repvisor"));
    setFont(ui::windowsFont(QStringLiteral("Verdana"), 8));
    setFixedSize(776, 558);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlTop = new QFrame(central);
    auto* toolbar = new QHBoxLayout(pnlTop);
    toolbar->setContentsMargins(4, 4, 4, 4);
    auto group = [&](std::initializer_list<QWidget*> widgets) {
        auto* frame = new QFrame(pnlTop);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(2);
        for (QWidget* widget : widgets) {
            // The buttons are created on pnlTop and move into their group's frame here.
            widget->setParent(frame);
            row->addWidget(widget);
        }
        toolbar->addWidget(frame);
    };
    auto button = [&](const QString& caption, const QString& hint, void (TfrmMain::*handler)()) {
        auto* b = new QToolButton(pnlTop);
        b->setText(caption);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, handler);
        return b;
    };
    // Reuses button for the hint and the connection, then replaces the text-only style it set;
    // otherwise the icon would not show.
    auto iconButton = [&](PageArrow arrow, const QString& hint, void (TfrmMain::*handler)()) {
        auto* b = button(QString(), hint, handler);
        b->setIcon(pageArrowIcon(arrow, palette()));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return b;
    };
    auto exportButton = [&](const QString& caption, const QString& hint, int tag) {
        auto* b = new QToolButton(pnlTop);
        b->setText(caption);
        b->setToolTip(hint);
        b->setProperty(kTagProperty, tag);
        // b is captured by value, since the local pointer is gone by the time the button is
        // clicked.
        connect(b, &QToolButton::clicked, this, [this, b] { DoExport(b); });
        return b;
    };

    btnOpen = button(QStringLiteral("Open"), QStringLiteral("Open Report"), &TfrmMain::btnOpenClick);
    btnSave = button(QStringLiteral("Save"), QStringLiteral("Save Report"), &TfrmMain::btnSaveClick);
    btnPrint = button(QStringLiteral("Print"), QStringLiteral("Print Report"), &TfrmMain::btnPrintClick);
    btnFirstPage = iconButton(PageArrow::First, QStringLiteral("First Page"), &TfrmMain::btnFirstPageClick);
    btnPrev = iconButton(PageArrow::Previous, QStringLiteral("Previous Page"), &TfrmMain::btnPrevClick);
    btnNext = iconButton(PageArrow::Next, QStringLiteral("Next Page"), &TfrmMain::btnNextClick);
    btnLastPage = iconButton(PageArrow::Last, QStringLiteral("Last Page"), &TfrmMain::btnLastPageClick);
    btnZoomIn = button(QStringLiteral("+"), QStringLiteral("Zoom In"), &TfrmMain::btnZoomInClick);
    btnZoomOut = button(QStringLiteral("-"), QStringLiteral("Zoom Out"), &TfrmMain::btnZoomOutClick);
    btnZoomToFit = button(QStringLiteral("[ ]"), QStringLiteral("Zoom To Fit"), &TfrmMain::btnZoomToFitClick);
    btnZoomToWidth = button(QStringLiteral("| |"), QStringLiteral("Zoom To Width"), &TfrmMain::btnZoomToWidthClick);
    lblZoom = new QLabel(pnlTop);
    lblZoom->setToolTip(QStringLiteral("Zoom Level"));
    lblZoom->setMinimumWidth(40);
    lblZoom->setAlignment(Qt::AlignCenter);
    // The numbers 1 to 5 are read back in DoExport: 1 is handled on its own, 2 to 5 select a row
    // of its table, so both places have to change together.
    btnPDF = exportButton(QStringLiteral("PDF"), QStringLiteral("Export as PDF"), 1);
    btnBMP = exportButton(QStringLiteral("BMP"), QStringLiteral("Export each page as BMP"), 2);
    btnJPG = exportButton(QStringLiteral("JPG"), QStringLiteral("Export each page as JPG"), 3);
    btnEMF = exportButton(QStringLiteral("EMF"), QStringLiteral("Export each page as EMF"), 4);
    btnWMF = exportButton(QStringLiteral("WMF"), QStringLiteral("Export each page as WMF"), 5);

    group({btnOpen, btnSave, btnPrint});
    group({btnFirstPage, btnPrev, btnNext, btnLastPage});
    group({btnZoomIn, btnZoomOut, btnZoomToFit, btnZoomToWidth, lblZoom});
    group({btnPDF, btnBMP, btnJPG, btnEMF, btnWMF});
    toolbar->addStretch();
    layout->addWidget(pnlTop);

    auto* area = new QWidget(central);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    QR = new report::PreviewWidget(area);
    // Wheel events over the page are delivered to the viewport, not to the preview widget around
    // it, so the filter has to sit there.
    QR->viewport()->installEventFilter(this);
    // The fitted zooms change with the window's size; the label follows.
    connect(QR, &report::PreviewWidget::zoomChanged, this, [this] { showZoom(); });
    stack->addWidget(QR, 0, 0);
    pnlTitle = new QFrame(area);
    auto* titleLayout = new QVBoxLayout(pnlTitle);
    lblTitle = new QLabel(QStringLiteral("Repvisor 1.0"), pnlTitle);
    QFont titleFont = ui::windowsFont(QStringLiteral("Verdana"), 28, true);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(lblTitle);
    // Shares the grid cell with the preview and, being added later, lies on top of it; hiding the
    // panel uncovers the page.
    stack->addWidget(pnlTitle, 0, 0, Qt::AlignCenter);
    layout->addWidget(area, 1);
    setCentralWidget(central);

    sbMain = new QLabel(noFileText(), this);
    statusBar()->addWidget(sbMain, 1);
    statusBar()->setSizeGripEnabled(false);

    QRExport = new TExportQR(this);
    EnableControls(false);
}

// Finishes the window and acts on the command line. This runs inside the constructor, so messages
// from loading or printing can appear before the window is shown.
void TfrmMain::FormCreate(const QStringList& args)
{
    RegisterFileType();

    QPalette palette = lblTitle->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 192));
    lblTitle->setPalette(palette);
    QR->setToolTip(QStringLiteral("Repvisor\n") + statusText());
    showZoom();

    currentPage_ = 1;
    const CommandLine commandLine = parseCommandLine(args);
    commandLineFile_ = commandLine.firstArgument;
    if (!commandLine.reportFile.isEmpty()) {
        // Hidden before loading because LoadReport shows it again if the load fails and no report
        // is open. The name is set beforehand too and stays after a failure, so the next Open
        // dialog is still given it.
        pnlTitle->hide();
        openFileName_ = commandLine.reportFile;
        if (LoadReport(false, commandLine.reportFile)) {
            UpdateStatus();
            EnableControls(true);
        }
    }
    // report_ is tested because the load above may have failed; then nothing is printed.
    if (commandLine.printAtOnce && report_)
        btnPrintClick();
}

// Runs at each start. A failure goes to stderr only, so that it does not keep the viewer from
// opening.
void TfrmMain::RegisterFileType()
{
    QString error;
    if (!registerFileType(QCoreApplication::applicationFilePath(), &error))
        std::fprintf(stderr, "Repvisor: file association not written: %s\n", qPrintable(error));
}

// Loads into a local pointer first, so a failure leaves the open report untouched. On success only
// report_ and the preview are changed: the caller sets currentPage_, openFileName_, the title
// panel and the buttons. Returns false once the error has been shown.
bool TfrmMain::LoadReport(bool freePrevious, const QString& fileName)
{
    report::PreparedReportPtr loaded;
    try {
        loaded = report::loadReport(fileName);
    } catch (const std::exception& failure) {
        // A report already on screen stays there with its page and buttons;
        // with none, the window stays in its start state.
        if (!report_) {
            QR->clear();
            pnlTitle->show();
            setStatus(noFileText());
            EnableControls(false);
        }
        ui::showError(QString::fromLocal8Bit(failure.what()));
        return false;
    }
    // Reached only with the new report in hand, so the old one is not given up for a file that
    // cannot be read.
    if (freePrevious) {
        report_.reset();
        QR->clear();
    }
    report_ = std::move(loaded);
    QR->setReport(report_);
    return true;
}

QString TfrmMain::statusText() const
{
    return sbMain->text();
}

// The status bar gets the full path, the preview's tooltip only the file name and page.
void TfrmMain::setStatus(const QString& text)
{
    sbMain->setText(text);
    QR->setToolTip(QStringLiteral("Repvisor\n") + afterLastSeparator(text));
}

// Reads the zoom from the preview instead of taking a value from the caller, so the label shows
// what the preview really uses.
void TfrmMain::showZoom()
{
    lblZoom->setText(QString::number(QR->zoom()) + u'%');
}

// Also returns the preview to page width. Opening a report or turning a page therefore drops a
// zoom set by hand, such as 150%. currentPage_ and openFileName_ have to be up to date before the
// call.
void TfrmMain::UpdateStatus()
{
    QR->zoomToWidth();
    showZoom();
    const int count = report_ ? report_->pageCount() : 0;
    setStatus(openFileName_ + QStringLiteral(" (page ") + QString::number(currentPage_) + QStringLiteral(" of ")
              + QString::number(count) + u')');
}

// Open is left out of the list, so that a report can be chosen while the rest is off.
void TfrmMain::EnableControls(bool on)
{
    for (QToolButton* b : {btnSave, btnPrint, btnFirstPage, btnPrev, btnNext, btnLastPage, btnZoomIn, btnZoomOut,
                           btnZoomToFit, btnZoomToWidth, btnPDF, btnBMP, btnJPG, btnEMF, btnWMF})
        b->setEnabled(on);
}

void TfrmMain::btnOpenClick()
{
    const QString path =
        ui::openFile(QStringLiteral("Open Report"), QStringLiteral("QuickReport Files (*.qrp)|*.qrp"), openFileName_);
    if (path.isEmpty())
        return;
    // Name and page change only after a successful load, so after a failure the status still
    // describes the report on screen.
    if (!LoadReport(true, path))
        return;
    pnlTitle->hide();
    currentPage_ = 1;
    openFileName_ = path;
    UpdateStatus();
    EnableControls(true);
}

// Writes a copy: openFileName_ and the status keep naming the file that was opened.
void TfrmMain::btnSaveClick()
{
    QString path = ui::saveFile(QStringLiteral("Save"), QStringLiteral("QuickReport Files (*.qrp)|*.qrp"));
    if (path.isEmpty())
        return;
    path = withDefaultExtension(path, QStringLiteral(".qrp"));
    try {
        if (!report_)
            throw report::FileError("no report loaded");
        report::saveReport(*report_, path);
    } catch (const std::exception&) {
        ui::showError(QStringLiteral("Cannot save Report!\nPlease make sure the selected file is not in use..."));
        return;
    }
    ui::message(QStringLiteral("Report saved!"), QStringLiteral("Information"), ui::Icon::Information, ui::Buttons::Ok);
}

void TfrmMain::btnPrintClick()
{
    if (!report_)
        return;
    report::PrintResult result;
    try {
        // A damaged page of the file stops the job before it starts.
        for (int page = 1; page <= report_->pageCount(); ++page)
            report_->page(page);
        result = report::printReport(*report_);
    } catch (const std::exception& failure) {
        // Turns an exception from the page check or from printing into an ordinary failed result,
        // so the one branch below reports both.
        result = {.ok = false, .error = QString::fromLocal8Bit(failure.what())};
    }
    if (!result.ok)
        ui::showError(result.error);
    else if (!result.spoolFile.isEmpty())
        ui::message(QStringLiteral("No printer is installed. The report was saved as a PDF file:\n") + result.spoolFile,
                    QStringLiteral("Information"), ui::Icon::Information, ui::Buttons::Ok);
}

// Expects currentPage_ to hold the wanted page already. If that page cannot be read, the preview
// still has the old one and currentPage_ goes back to it: Next from page 2 to a damaged page 3
// shows the error and leaves 2.
void TfrmMain::showPage()
{
    if (!pageReadable(currentPage_)) {
        currentPage_ = QR->currentPage();
        return;
    }
    QR->setCurrentPage(currentPage_);
    UpdateStatus();
}

// A file's pages past the first are checked as they are first shown: a
// damaged one is told, and the page on screen stays.
bool TfrmMain::pageReadable(int page)
{
    // Without a report or outside its pages there is nothing to check, and no error is shown.
    if (!report_ || page < 1 || page > report_->pageCount())
        return true;
    try {
        report_->page(page);
        return true;
    } catch (const std::exception& failure) {
        ui::showError(QString::fromLocal8Bit(failure.what()));
        return false;
    }
}

void TfrmMain::btnFirstPageClick()
{
    currentPage_ = 1;
    showPage();
}

void TfrmMain::btnLastPageClick()
{
    // Page numbers start at 1, so a report with no pages gives 1, not 0.
    currentPage_ = report_ ? std::max(1, report_->pageCount()) : 1;
    showPage();
}

void TfrmMain::btnNextClick()
{
    // On the last page the number stays, but showPage still runs and sets the zoom back to page
    // width.
    if (report_ && currentPage_ < report_->pageCount())
        ++currentPage_;
    showPage();
}

void TfrmMain::btnPrevClick()
{
    if (currentPage_ > 1)
        --currentPage_;
    showPage();
}

void TfrmMain::btnZoomInClick()
{
    // Steps from the current zoom, fitted or not: a fitted 87% goes to 112%.
    QR->setZoom(QR->zoom() + 25);
    showZoom();
}

void TfrmMain::btnZoomOutClick()
{
    QR->setZoom(QR->zoom() - 25);
    showZoom();
}

void TfrmMain::btnZoomToFitClick()
{
    QR->zoomToFit();
    showZoom();
}

void TfrmMain::btnZoomToWidthClick()
{
    QR->zoomToWidth();
    showZoom();
}

// A fitted zoom depends on the space available, so it is worked out again; a percentage set by
// hand is left alone.
void TfrmMain::FormResize()
{
    switch (QR->zoomMode()) {
    case report::PreviewWidget::ZoomMode::FitPage:
        QR->zoomToFit();
        break;
    case report::PreviewWidget::ZoomMode::FitWidth:
        QR->zoomToWidth();
        break;
    case report::PreviewWidget::ZoomMode::Percent:
        break;
    }
    showZoom();
}

// Only the sign of the turn counts: a delta of 120 and one of 240 both add 2. A purely sideways
// turn has a delta of 0 and changes nothing, and without a current page there is nothing to zoom.
void TfrmMain::FormMouseWheel(int delta)
{
    if (QR->currentPage() < 1 || delta == 0)
        return;
    QR->setZoom(QR->zoom() + (delta > 0 ? 2 : -2));
    showZoom();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    ui::MainForm::resizeEvent(event);
    FormResize();
}

// Wheel turns over the toolbar or the status bar reach the window here; over
// the page they are caught by eventFilter before the preview scrolls.
void TfrmMain::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Returning true ends the event here; otherwise the preview would scroll as well as zoom.
        return true;
    }
    return ui::MainForm::eventFilter(watched, event);
}

void TfrmMain::DoExport(QToolButton* sender)
{
    QRExport->Preview = QR;
    const int tag = sender->property(kTagProperty).toInt();
    if (tag == 1) {
        TfrmPDF* orientation = frmPDF();
        // The dialog is reused, so the earlier choice is cleared. Accepting it without choosing
        // leaves -1 and ends the export just as cancelling does.
        orientation->Orientation = -1;
        if (ui::showModal(orientation) != QDialog::Accepted || orientation->Orientation < 0)
            return;
        QString path = ui::saveFile(QStringLiteral("Export as PDF"), QStringLiteral("PDF File (*.pdf)|*.pdf"));
        if (path.isEmpty())
            return;
        path = withDefaultExtension(path, QStringLiteral(".pdf"));
        // Lets pending events, such as repaints where the dialog was, be handled before the export
        // takes over this thread.
        QCoreApplication::processEvents();
        QRExport->ExportPDF(path, orientation->Orientation == 1);
        return;
    }
    struct Picture {
        const char* title;
        const char* filter;
        bool (TExportQR::*run)(const QString&);
    };
    // Rows are in tag order starting at 2, so tag 3 takes row 1, the JPG export.
    static const Picture pictures[] = {
        {"Export each page as BMP", "BMP Files (*.bmp)|*.bmp", &TExportQR::ExportBMP},
        {"Export each page as JPG", "JPG Files (*.jpg)|*.jpg", &TExportQR::ExportJPG},
        {"Export each page as EMF", "EMF Files (*.emf)|*.emf", &TExportQR::ExportEMF},
        {"Export each page as WMF", "WMF Files (*.wmf)|*.wmf", &TExportQR::ExportWMF},
    };
    // Keeps the index inside the table; a button without the property reads as 0 and ends here.
    if (tag < 2 || tag > 5)
        return;
    const Picture& picture = pictures[tag - 2];
    // Unlike the PDF path, this one is passed on exactly as chosen, with no default extension
    // added here.
    const QString path = ui::saveFile(QString::fromLatin1(picture.title), QString::fromLatin1(picture.filter));
    if (path.isEmpty())
        return;
    QCoreApplication::processEvents();
    (QRExport->*picture.run)(path);
}

} // namespace viewer
