// Repvisor's window: command line, pages, zoom, open, save, print, export
// dialogs and the orientation dialog.

#include "platform/report/pdf_reader.h"
#include "platform/report/preview_widget.h"
#include "platform/report/qrp_file.h"
#include "platform/ui/test_responder.h"
#include "viewer/command_line.h"
#include "viewer/unt_main.h"
#include "viewer/unt_pdf.h"
#include "viewer_fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace viewer::test {
namespace {

TEST(CommandLine, OnlyAQrpFirstArgumentIsAReport)
{
    struct Case {
        QStringList args;
        QString report;
        bool print;
    };
    // Surrounding quotes are removed and the ending is compared without regard to case. Only the
    // end of the path counts, so rel.qrp.bak and a folder called dir.qrp do not qualify. The print
    // flag is independent of the report: a PDF with /p yields no report but still sets it, while
    // -p does not.
    const Case cases[] = {
        {{}, "", false},
        {{"\"/tmp/path with blanks/RelatorioExp.QRP\""}, "/tmp/path with blanks/RelatorioExp.QRP", false},
        {{"/tmp/rel.qrp", "/p"}, "/tmp/rel.qrp", true},
        {{"/tmp/rel.Qrp", "/P"}, "/tmp/rel.Qrp", true},
        {{"/tmp/rel.qrp", "-p"}, "/tmp/rel.qrp", false},
        {{"/tmp/rel.pdf", "/p"}, "", true},
        {{"/tmp/rel.qrp.bak"}, "", false},
        {{"/tmp/dir.qrp/rel"}, "", false},
        {{"C:\\dados\\rel.qrp"}, "C:\\dados\\rel.qrp", false},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.reportFile, c.report) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.printAtOnce, c.print) << c.args.join(' ').toStdString();
    }
}

class MainWindowTest : public ViewerTest {
protected:
    MainWindowTest()
    {
        // The two files differ in page count, 6 against 2, so a status text shows which report is
        // loaded as well as the page. The blanks in the first path serve the test of quoted
        // arguments.
        reportFile = saveList("path with blanks/RelatorioExp.qrp", 6);
        otherFile = saveList("other.qrp", 2);
    }

    // Replaces the window of an earlier call, so a reference returned before is invalid
    // afterwards. Events are processed after show() so that the layout is settled before a test
    // reads the zoom.
    TfrmMain& open(const QStringList& args)
    {
        window = std::make_unique<TfrmMain>(args);
        window->show();
        QApplication::processEvents();
        return *window;
    }

    // The buttons that need a loaded report. btnOpen is left out because it works without one.
    static std::vector<QToolButton*> controls(TfrmMain& w)
    {
        return {w.btnSave,     w.btnPrint,  w.btnFirstPage, w.btnPrev,      w.btnNext,
                w.btnLastPage, w.btnZoomIn, w.btnZoomOut,   w.btnZoomToFit, w.btnZoomToWidth,
                w.btnPDF,      w.btnBMP,    w.btnJPG,       w.btnEMF,       w.btnWMF};
    }
    // True only if each report button is in the given state and btnOpen is enabled, which must
    // hold with or without a report.
    static bool allEnabled(TfrmMain& w, bool on)
    {
        for (QToolButton* b : controls(w))
            if (b->isEnabled() != on)
                return false;
        return w.btnOpen->isEnabled();
    }
    static QString status(const QString& file, int page, int count)
    {
        // The numbers are filled in before the file name is joined on, so a percent sign in the
        // path is left alone.
        return file + QStringLiteral(" (page %1 of %2)").arg(page).arg(count);
    }
    // Printing shows up as PDF files in this folder. A folder that does not exist gives an empty
    // list, which counts as nothing printed.
    static QStringList spooled(const QString& folder) { return QDir(folder).entryList({"*.pdf"}, QDir::Files); }

    QString reportFile;
    QString otherFile;
    // Declared before window, so it outlives the window and can still take messages while that is
    // destroyed.
    ui::test::Responder responder;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindowTest, QuotedPathWithBlanksOpensAtPageOne)
{
    // The quotes are part of the argument itself, as when a caller passes them on unprocessed.
    TfrmMain& w = open({'"' + reportFile + '"'});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Repvisor"));
    EXPECT_FALSE(w.pnlTitle->isVisible());
    EXPECT_EQ(w.QR->currentPage(), 1);
    EXPECT_EQ(w.statusText(), status(reportFile, 1, 6));
    // The tooltip shows the bare file name, while the status text above has the full path.
    EXPECT_EQ(w.QR->toolTip(), QStringLiteral("Repvisor\nRelatorioExp.qrp (page 1 of 6)"));
    EXPECT_EQ(w.QR->zoomMode(), report::PreviewWidget::ZoomMode::FitWidth);
    // The percentage that fits the width depends on the window, so the label is compared with the
    // preview's own value and not with a fixed number.
    EXPECT_EQ(w.lblZoom->text(), QString::number(w.QR->zoom()) + '%');
    EXPECT_TRUE(allEnabled(w, true));
    EXPECT_TRUE(responder.messages().empty());
    // Without /p, opening a report must not print it.
    EXPECT_TRUE(spooled(path("spool")).isEmpty());
}

TEST_F(MainWindowTest, OtherFirstArgumentsStartEmpty)
{
    const QString pdf = path("rel.pdf");
    // The copy is a valid report under another ending, so it can only be turned away by its name.
    QFile::copy(reportFile, pdf);
    // The last case sets the print flag without a report; it must neither print nor show a message
    // about a report.
    for (const QStringList& args : {QStringList{}, QStringList{pdf}, QStringList{pdf, "/p"}}) {
        TfrmMain& w = open(args);
        EXPECT_EQ(w.statusText(), QStringLiteral("No file opened"));
        EXPECT_TRUE(w.pnlTitle->isVisible());
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Repvisor 1.0"));
        EXPECT_EQ(w.QR->toolTip(), QStringLiteral("Repvisor\nNo file opened"));
        EXPECT_EQ(w.lblZoom->text(), QStringLiteral("100%"));
        EXPECT_TRUE(allEnabled(w, false));
        EXPECT_EQ(w.reportPrinter(), nullptr);
    }
    EXPECT_TRUE(spooled(path("spool")).isEmpty());
}

TEST_F(MainWindowTest, PrintArgumentPrintsAtOnceAndKeepsTheWindow)
{
    TfrmMain& w = open({reportFile, "/p"});
    // Read straight after open(), so the job must be finished by the time the window is up.
    const QStringList files = spooled(path("spool"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(qn::test::pdfPageCount(path("spool/" + files.first())), 6);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(responder.messages().size(), 1u) << "told once where the pages went";
    // The message ends with the full path of the spooled file, so the user can find it.
    EXPECT_TRUE(responder.lastMessage().text.endsWith(path("spool/" + files.first())));
}

TEST_F(MainWindowTest, PageButtonsStopAtBothEnds)
{
    TfrmMain& w = open({reportFile});
    // Previous on page 1 leaves the page as it is; Next on page 6 does the same further down.
    w.btnPrev->click();
    EXPECT_EQ(w.currentPage(), 1);
    w.btnLastPage->click();
    EXPECT_EQ(w.currentPage(), 6);
    // The window and the preview each report a current page, and the two must agree after a move.
    EXPECT_EQ(w.QR->currentPage(), 6);
    w.btnNext->click();
    EXPECT_EQ(w.currentPage(), 6);
    EXPECT_EQ(w.statusText(), status(reportFile, 6, 6));
    w.btnPrev->click();
    EXPECT_EQ(w.QR->currentPage(), 5);
    w.btnFirstPage->click();
    EXPECT_EQ(w.QR->currentPage(), 1);
    EXPECT_EQ(w.statusText(), status(reportFile, 1, 6));
}

TEST_F(MainWindowTest, ZoomButtonsWheelAndPageChangeBackToWidth)
{
    TfrmMain& w = open({reportFile});
    // The fitting zoom depends on the window size, so the steps below are checked relative to it.
    const int width = w.QR->zoom();
    w.btnZoomIn->click();
    EXPECT_EQ(w.QR->zoom(), width + 25);
    EXPECT_EQ(w.lblZoom->text(), QString::number(width + 25) + '%');
    // A page change gives up the manual zoom and fits the width again.
    w.btnNext->click();
    EXPECT_EQ(w.QR->zoom(), width);
    EXPECT_EQ(w.lblZoom->text(), QString::number(width) + '%');

    w.btnZoomOut->click();
    EXPECT_EQ(w.QR->zoom(), width - 25);
    w.btnZoomToFit->click();
    EXPECT_EQ(w.QR->zoomMode(), report::PreviewWidget::ZoomMode::FitPage);
    // Fitting the whole page needs a smaller zoom than fitting its width in this window.
    EXPECT_LT(w.QR->zoom(), width);
    w.btnZoomToWidth->click();
    EXPECT_EQ(w.QR->zoom(), width);

    auto wheel = [&](int delta) {
        const QPointF at(50, 50);
        // The event goes to the viewport, where a scroll area receives its wheel events. A delta
        // of 120 is one notch of a common mouse wheel.
        QWheelEvent event(at, w.QR->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.QR->viewport(), &event);
    };
    wheel(120); // away from the user
    // One notch changes the zoom by 2 points, against 25 for a button. From width + 2, two notches
    // back end at width - 2.
    EXPECT_EQ(w.QR->zoom(), width + 2);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(w.QR->zoom(), width - 2);
    EXPECT_EQ(w.lblZoom->text(), QString::number(width - 2) + '%');
}

TEST_F(MainWindowTest, SecondOpenStartsAtPageOne)
{
    TfrmMain& w = open({reportFile});
    // Four steps from page 1 lead to page 5, which the second file with its 2 pages does not have.
    // Keeping the old page number would point past its end.
    for (int i = 0; i < 4; ++i)
        w.btnNext->click();
    ASSERT_EQ(w.currentPage(), 5);
    // Queues one answer for the file dialog. The first click uses it up, so the second one below
    // finds none and counts as cancelled.
    responder.file(otherFile);
    w.btnOpen->click();
    ASSERT_EQ(responder.fileRequests().size(), 1u);
    EXPECT_EQ(responder.fileRequests()[0].title, QStringLiteral("Open Report"));
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_EQ(w.QR->currentPage(), 1);
    EXPECT_EQ(w.statusText(), status(otherFile, 1, 2));

    w.btnOpen->click(); // cancelled: nothing changes
    EXPECT_EQ(w.statusText(), status(otherFile, 1, 2));
}

TEST_F(MainWindowTest, FileThatCannotBeLoadedKeepsTheReportOnScreen)
{
    // The name has the right ending, so the file gets past the name check and fails only when its
    // content is read.
    const QString broken = path("broken.qrp");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a report");
    // Closed here so that the text is on disk before the program reads it.
    file.close();

    TfrmMain& w = open({reportFile});
    w.btnNext->click();
    w.btnNext->click();
    // Taken on page 3, to show later that the failed load changed neither file name, page nor
    // count.
    const QString before = w.statusText();
    const int pages = w.QR->pageCount();
    responder.file(broken);
    w.btnOpen->click();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);
    EXPECT_EQ(responder.lastMessage().title, QStringLiteral("Repvisor"));
    EXPECT_FALSE(responder.lastMessage().text.isEmpty());
    EXPECT_EQ(w.QR->pageCount(), pages);
    EXPECT_EQ(w.QR->currentPage(), 3);
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(w.statusText(), before);
    EXPECT_EQ(w.openFileName(), reportFile);
    EXPECT_TRUE(allEnabled(w, true));
    // Moving on proves that the old report is still loaded and usable, not merely still displayed.
    w.btnNext->click();
    EXPECT_EQ(w.QR->currentPage(), 4);
}

TEST_F(MainWindowTest, FileThatCannotBeLoadedAtStartLeavesTheWindowEmpty)
{
    const QString broken = path("broken.qrp");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a report");
    file.close();

    TfrmMain& w = open({broken});
    // The same failure as from the Open button, but there is no earlier report to fall back on, so
    // the window must look as if started without a file.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);
    EXPECT_EQ(w.QR->pageCount(), 0);
    EXPECT_EQ(w.statusText(), QStringLiteral("No file opened"));
    EXPECT_TRUE(allEnabled(w, false));
    // Calls the handler directly, because click() does nothing on a disabled button.
    w.btnPrintClick(); // nothing to print, nothing spooled
    EXPECT_TRUE(spooled(path("spool")).isEmpty());
}

// A file's later pages are checked as they are shown: a damaged one is told
// and the window stays on its page; printing it is refused with the message.
TEST_F(MainWindowTest, DamagedLaterPageIsToldAndThePageOnScreenStays)
{
    const auto good = report::loadReport(reportFile);
    auto spoiled = std::make_shared<report::PreparedReport>();
    for (int p = 1; p <= good->pageCount(); ++p) {
        // A copy of the page, so the change to page 3 does not touch the loaded report.
        report::PreparedPage page = good->page(p);
        if (p == 3)
            page.size = QSizeF(210, 20000);
        spoiled->addPage(page);
    }
    const QString damaged = path("damaged.qrp");
    report::saveReport(*spoiled, damaged);

    // The file opens at page 1, but /p needs all six pages, so the job is refused as a whole and
    // no partial PDF is spooled.
    TfrmMain& w = open({damaged, "/p"});
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);
    EXPECT_TRUE(spooled(path("spool")).isEmpty());
    w.btnNext->click();
    EXPECT_EQ(w.currentPage(), 2);
    // The step to page 3 fails: a second message appears, and both page numbers stay at 2 instead
    // of running ahead of the picture.
    w.btnNext->click();
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_TRUE(responder.lastMessage().text.contains(QStringLiteral("damaged")));
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(w.QR->currentPage(), 2);
    EXPECT_EQ(w.statusText(), status(damaged, 2, 6));
    // Jumping to page 6 does not pass through the damaged page, so the message count stays at two.
    w.btnLastPage->click();
    EXPECT_EQ(w.QR->currentPage(), 6);
    EXPECT_EQ(responder.messages().size(), 2u);
}

TEST_F(MainWindowTest, SaveWritesACopyOrTellsWhyNot)
{
    TfrmMain& w = open({reportFile});
    // The answers are used in order: the first lacks the ending and is saved as copy.qrp, the
    // second points into a folder that does not exist.
    responder.files({path("copy"), path("no-folder/copy.qrp")});
    w.btnSave->click();
    ASSERT_EQ(responder.fileRequests().size(), 1u);
    EXPECT_EQ(responder.fileRequests()[0].title, QStringLiteral("Save"));
    EXPECT_EQ(responder.lastMessage().text, QStringLiteral("Report saved!"));
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Information);
    // Loads the copy again and compares its pages with the report in the window, so a file that
    // merely exists is not enough.
    EXPECT_TRUE(report::loadReport(path("copy.qrp"))->samePages(*w.reportPrinter()));

    w.btnSave->click();
    EXPECT_EQ(responder.lastMessage().text,
              QStringLiteral("Cannot save Report!\nPlease make sure the selected file is not in use..."));
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);
}

TEST_F(MainWindowTest, PdfExportAsksOrientationThenFile)
{
    TfrmMain& w = open({reportFile});
    // The handler runs when the orientation dialog opens. Cancelling there must end the export
    // before a file name is asked for.
    responder.onModal([](QDialog* d) { static_cast<TfrmPDF*>(d)->btnCancel->click(); });
    w.btnPDF->click();
    EXPECT_TRUE(responder.fileRequests().empty());

    responder.onModal([](QDialog* d) {
        auto* dialog = static_cast<TfrmPDF*>(d);
        dialog->rbLandscape->setChecked(true);
        dialog->btnOK->click();
    });
    // Given without an ending; the export adds .pdf.
    responder.file(path("export"));
    w.btnPDF->click();
    ASSERT_EQ(responder.fileRequests().size(), 1u);
    EXPECT_EQ(responder.fileRequests()[0].title, QStringLiteral("Export as PDF"));
    EXPECT_EQ(responder.fileRequests()[0].filter, QStringLiteral("PDF File (*.pdf)|*.pdf"));
    EXPECT_EQ(qn::test::pdfPageCount(path("export.pdf")), 6);
    EXPECT_EQ(qn::test::pdfPageSize(path("export.pdf")), QSizeF(842, 595)) << "the report's A4, landscape";

    // The dialog is kept: the last choice stays selected.
    responder.onModal([](QDialog* d) { EXPECT_EQ(static_cast<TfrmPDF*>(d)->itemIndex(), 1); });
    w.btnPDF->click();
}

TEST_F(MainWindowTest, PictureExportsUseTheirTitlesAndFilters)
{
    TfrmMain& w = open({reportFile});
    struct Case {
        QToolButton* button;
        QString title;
        QString filter;
        QString firstFile;
    };
    const Case cases[] = {
        {w.btnBMP, "Export each page as BMP", "BMP Files (*.bmp)|*.bmp", "p0001.bmp"},
        {w.btnJPG, "Export each page as JPG", "JPG Files (*.jpg)|*.jpg", "p0001.jpg"},
        {w.btnEMF, "Export each page as EMF", "EMF Files (*.emf)|*.emf", "p0001.emf"},
        {w.btnWMF, "Export each page as WMF", "WMF Files (*.wmf)|*.wmf", "p0001.wmf"},
    };
    for (const Case& c : cases) {
        // All four formats get the same name. Each adds its own ending after the page number, so
        // the files do not collide.
        responder.file(path("p"));
        c.button->click();
        EXPECT_EQ(responder.fileRequests().back().title, c.title);
        EXPECT_EQ(responder.fileRequests().back().filter, c.filter);
        EXPECT_TRUE(QFile::exists(path(c.firstFile))) << c.firstFile.toStdString();
    }
    EXPECT_TRUE(responder.modalForms().empty()); // no orientation asked
    EXPECT_TRUE(responder.messages().empty());
}

TEST(OrientationDialog, ClosesOnlyThroughItsButtons)
{
    ui::test::Responder responder;
    TfrmPDF dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PDF Export"));
    EXPECT_EQ(dialog.itemIndex(), 0);
    dialog.show();
    QApplication::processEvents();
    // Closing the window, the Escape key and reject() are tried in turn, and none of them may hide
    // the dialog.
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    dialog.rbLandscape->setChecked(true);
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    // Orientation holds the index of the chosen button: 0 at the start for portrait, 1 for
    // landscape.
    EXPECT_EQ(dialog.Orientation, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    QApplication::processEvents();
    // The dialog was just left through OK, and that permission to close must not carry over to
    // this second showing.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()); // the flag is cleared at every showing
    dialog.btnCancel->click();
    // Cancel gives -1 although the landscape button is still checked, so callers can tell it from
    // a choice.
    EXPECT_EQ(dialog.Orientation, -1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace viewer::test
