// The print dialog and the shared preview, driven through the dialog
// responder, in a program folder whose path holds blanks.

#include "reports/unt_impressao.h"
#include "reports/unt_impressao_pers.h"

#include "platform/report/memory_source.h"
#include "platform/report/pdf_reader.h"
#include "platform/report/preview_widget.h"
#include "platform/report/printing.h"
#include "platform/report/qrp_file.h"
#include "platform/ui/test_responder.h"
#include "support/running_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// 20 mm header, 10 mm rows, 15 mm footer on A4: 24 rows a page.
std::unique_ptr<report::Report> listReport(report::MemorySource& rows, const QString& title = "Lista")
{
    using namespace report;
    // The report keeps only a pointer to the rows, so the caller's source must outlive it. The
    // tests declare the rows before the dialog or the print call for this reason. The 24 rows a
    // page come from 297 mm less 20 of margins, 20 of header and 15 of footer, which leaves 242 mm
    // for rows of 10.
    auto r = std::make_unique<Report>(title);
    r->setDataSource(&rows);
    r->page().setMargins(10, 10, 10, 10);
    r->addBand(BandType::PageHeader, 20).addLabel("CAB", title, {0, 0, 100, 6});
    r->addBand(BandType::Detail, 10).addDataText("NOME", "NOME", {0, 0, 80, 5});
    r->addBand(BandType::PageFooter, 15)
        .addSystemData("PAG", SystemDataKind::PageNumberOfCount, {150, 5, 40, 5}, QStringLiteral("Pág.:"));
    return r;
}

report::MemorySource numberedRows(int count)
{
    // Only NOME is printed by listReport; N is there as a plain number column. Numbering starts at
    // 1, so the last of 60 rows reads "ITEM 60".
    report::MemorySource rows({"N", "NOME"});
    for (int i = 1; i <= count; ++i)
        rows.addRow({i, QStringLiteral("ITEM %1").arg(i)});
    return rows;
}

// Rows that fail while the report is being prepared, as a lost connection would.
class FailingSource : public report::MemorySource {
public:
    FailingSource() : MemorySource({"NOME"}) {}
    // Throws when the rows are first read and not when the source is attached, so the failure
    // falls inside the dialog's start button. The text is the one the user must see.
    void first() override { throw std::runtime_error("falha de leitura"); }
};

// Gives each test a program folder of its own by pointing QUIRANOVA_HOME at a temporary directory,
// so exports, spooled PDFs and the viewer script never mix between tests. Modal windows are
// answered by responder_: callbacks passed to onModal are used one per window, in the order
// queued, and must be queued before the call that opens the window.
class PrintPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        // Both folder names hold a blank, which is what shows whether the export passes its path
        // to the viewer in one piece.
        home_ = tmp_.filePath(QStringLiteral("Sistema Comercial/programa quiranova"));
        ASSERT_TRUE(QDir().mkpath(home_));
        // Saved before it is overwritten, so that TearDown can put it back for the rest of the
        // test process.
        previousHome_ = qgetenv("QUIRANOVA_HOME");
        qputenv("QUIRANOVA_HOME", QFile::encodeName(home_));
        // The tests look for PDFs in the spool folder under home_, so a folder chosen earlier in
        // the process must not stay in force.
        report::setSpoolFolder({});
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that was not set. It is then removed again, as
        // setting it to an empty text would not be the same state.
        if (previousHome_.isNull())
            qunsetenv("QUIRANOVA_HOME");
        else
            qputenv("QUIRANOVA_HOME", previousHome_);
    }

    // Exports go to this one name, so a second export replaces the first.
    QString exportFile() const { return home_ + QStringLiteral("/exportados/RelatorioExp.QRP"); }
    QString argumentsFile() const { return home_ + QStringLiteral("/repvisor-args.txt"); }

    // A stand-in viewer that writes its working folder and its arguments, one a line.
    void installViewer() const
    {
        const QString path = home_ + QStringLiteral("/Repvisor");
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to relative names, so its result lands in home_ only if the viewer was
        // started with that as working folder. Writing to a .tmp and renaming it makes the final
        // file appear complete, so viewerArguments cannot read a half-written one.
        script.write("#!/bin/sh\n"
                     "{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > repvisor-args.tmp\n"
                     "mv repvisor-args.tmp repvisor-args.txt\n");
        script.close();
        // A file created by QFile is not executable, and the viewer could not be started without
        // this bit.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    QStringList viewerArguments() const
    {
        // The viewer is a separate process and may finish after the export returns, so this polls
        // every 50 ms for up to 10 seconds and stops as soon as the file exists.
        for (int waited = 0; waited < 10000 && !QFileInfo::exists(argumentsFile()); waited += 50)
            QThread::msleep(50);
        QFile file(argumentsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // A spool folder that was never created gives an empty list, so tests can use this to show
    // that nothing was printed.
    QStringList spooledFiles() const
    {
        return QDir(home_ + QStringLiteral("/spool")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    // With printers installed, printing would go to one of them and not to a PDF, so the spool
    // tests skip themselves.
    static bool printers() { return report::hasPrinters(); }

    QTemporaryDir tmp_;
    QString home_;
    QByteArray previousHome_;
    ui::test::Responder responder_;
};

// Null when the open window is of another class, which would mean the windows came in an
// unexpected order. The same holds for asPreview.
TForm_impressao* asDialog(QDialog* d)
{
    return qobject_cast<TForm_impressao*>(d);
}
TForm_impressao_pers* asPreview(QDialog* d)
{
    return qobject_cast<TForm_impressao_pers*>(d);
}

TEST_F(PrintPathTest, DialogStartsWithPreviewChosen)
{
    TForm_impressao dialog;
    EXPECT_EQ(dialog.caption(), QStringLiteral("QUIRANOVA - Impressão"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Impressão Preparada! Escolha como deseja:"));
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_FALSE(dialog.RadioButton2->isChecked());
    EXPECT_EQ(dialog.RadioButton1->text(), QStringLiteral("Visualizar em Tela"));
    EXPECT_EQ(dialog.RadioButton2->text(), QStringLiteral("Imprimir direto"));
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("INICIAR (F3)"));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("&Cancelar"));
    // Tag is 0 while idle and 1 while a report is running; the second-start test relies on that
    // change.
    EXPECT_EQ(dialog.Tag, 0);
}

TEST_F(PrintPathTest, PreviewShowsPagesZoomAndCounter)
{
    report::MemorySource rows = numberedRows(60); // 3 pages
    // The checks inside the callback run only if the preview opens. This flag, tested at the end,
    // keeps the test from passing when it never did.
    bool previewSeen = false;
    responder_.onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_F3); });
    responder_.onModal([&](QDialog* d) {
        TForm_impressao_pers* p = asPreview(d);
        ASSERT_NE(p, nullptr);
        previewSeen = true;
        // The global pointer is set while the preview is open and must be null again once it has
        // closed.
        EXPECT_EQ(Form_impressao_pers, p);
        EXPECT_EQ(p->caption(), QStringLiteral("QUIRANOVA - Sistema Comercial"));
        EXPECT_EQ(p->lbl_Titulo->text(), QStringLiteral("LOJA SÃO JOSÉ"));
        EXPECT_EQ(p->Lbl_SubTitulo->text(), QStringLiteral("Relatório de Itens"));

        // Opens at 155, the only caption with a blank before the sign.
        EXPECT_EQ(p->QRPreview1->zoom(), 155);
        EXPECT_EQ(p->TrackBar1->value(), 155);
        EXPECT_EQ(p->T_Zoom->text(), QStringLiteral("155 %"));
        EXPECT_EQ(p->txtPagina->text(), QStringLiteral("1 / 3"));

        // Each move starts from the page the previous one left, so the order of the table is part
        // of the test. At either end the button must leave the counter as it is and not wrap
        // round.
        const struct {
            QToolButton* button;
            QString counter;
        } moves[] = {
            {p->btnAnterior, "1 / 3"}, // refused before the first page
            {p->btnProxima, "2 / 3"},  {p->btnUltima, "3 / 3"},
            {p->btnProxima, "3 / 3"}, // refused after the last page
            {p->btnAnterior, "2 / 3"}, {p->btnPrimeira, "1 / 3"},
        };
        for (const auto& move : moves) {
            move.button->click();
            EXPECT_EQ(p->txtPagina->text(), move.counter) << move.button->toolTip().toStdString();
        }

        p->SpeedButton1->click();
        EXPECT_EQ(p->QRPreview1->zoom(), 100);
        EXPECT_EQ(p->TrackBar1->value(), 100);
        EXPECT_EQ(p->T_Zoom->text(), QStringLiteral("100%"));

        // Moving the slider sets the zoom, so the link works in both directions: the 100% button
        // above moved the slider.
        p->TrackBar1->setValue(80);
        EXPECT_EQ(p->QRPreview1->zoom(), 80);
        EXPECT_EQ(p->T_Zoom->text(), QStringLiteral("80%"));

        // The fitted zooms stay as fitted, even beyond the slider's range.
        for (QToolButton* fit : {p->btnZoomFit, p->btnZoomPage}) {
            fit->click();
            const int fitted = p->QRPreview1->zoom();
            // Updating the slider must not feed back into the zoom. A fitted zoom of 230 would
            // leave the slider at its maximum of 200 while the caption reads 230%; if the slider's
            // change were applied, the zoom would drop to 200 and the mode would turn to Percent.
            EXPECT_NE(p->QRPreview1->zoomMode(), report::PreviewWidget::ZoomMode::Percent);
            EXPECT_EQ(p->TrackBar1->value(), std::min(fitted, 200));
            EXPECT_EQ(p->T_Zoom->text(), QString::number(fitted) + '%');
        }

        p->btnSair->click();
        EXPECT_FALSE(p->isVisible());
    });

    // Returns only after both windows have closed, so the callbacks have run by the time of the
    // checks below and the local rows stay alive throughout.
    printing::imprimirRelatorio(listReport(rows), QStringLiteral("Relatório de Itens"),
                                QStringLiteral("LOJA SÃO JOSÉ"));

    EXPECT_TRUE(previewSeen);
    EXPECT_EQ(responder_.modalForms(), (std::vector<QString>{"TForm_impressao", "TForm_impressao_pers"}));
    EXPECT_EQ(Form_impressao_pers, nullptr);
    // Looking at a report on screen must not print anything.
    EXPECT_TRUE(spooledFiles().isEmpty());
}

// PgUp/PgDn/Home/End page wherever the focus is; "Configurar" opens the
// printer setup.
TEST_F(PrintPathTest, PreviewPagesByKeysAndOpensThePrinterSetup)
{
    report::MemorySource rows = numberedRows(60); // 3 pages
    bool setupSeen = false;
    responder_.onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_F3); });
    responder_.onModal([](QDialog* d) {
        TForm_impressao_pers* p = asPreview(d);
        ASSERT_NE(p, nullptr);
        // Presses build on each other, like the button moves. The slider and the print button are
        // included because a focused slider would normally use Home for its own value; here the
        // key must turn the page instead.
        const struct {
            QWidget* focus;
            Qt::Key key;
            QString counter;
        } presses[] = {
            {p->QRPreview1, Qt::Key_PageDown, "2 / 3"}, {p->QRPreview1, Qt::Key_End, "3 / 3"},
            {p->btnImprimir, Qt::Key_PageUp, "2 / 3"},  {p->TrackBar1, Qt::Key_Home, "1 / 3"},
            {p->QRPreview1, Qt::Key_PageUp, "1 / 3"},   {p->QRPreview1, Qt::Key_End, "3 / 3"},
            {p->QRPreview1, Qt::Key_PageDown, "3 / 3"},
        };
        for (const auto& press : presses) {
            QTest::keyClick(press.focus, press.key);
            EXPECT_EQ(p->txtPagina->text(), press.counter) << press.key;
            // Takes the page from the first character of the counter, which works while page
            // numbers have one digit.
            EXPECT_EQ(p->QRPreview1->currentPage(), press.counter.left(1).toInt());
        }
        // Opens the printer setup as a third modal inside this callback, so the next queued
        // callback answers it before the preview is closed.
        p->btnSetup->click();
        p->btnSair->click();
    });
    // Rejected, so no printer is chosen; the test only needs to know that a real QPrintDialog came
    // up.
    responder_.onModal([&](QDialog* d) {
        setupSeen = qobject_cast<QPrintDialog*>(d) != nullptr;
        d->reject();
    });

    printing::imprimirRelatorio(listReport(rows), QStringLiteral("Relatório de Itens"),
                                QStringLiteral("LOJA SÃO JOSÉ"));
    EXPECT_TRUE(setupSeen);
    EXPECT_EQ(responder_.modalForms().size(), 3u);
}

TEST_F(PrintPathTest, SubtitleDefaultsUntilSet)
{
    // No report is given, so page, count and zoom are all zero. The 0 to 200 slider range is the
    // one that limits its value when a fitted zoom goes beyond it.
    TForm_impressao_pers preview;
    EXPECT_EQ(preview.Lbl_SubTitulo->text(), QStringLiteral("Relatório - Visualização Padrão"));
    EXPECT_EQ(preview.txtPagina->text(), QStringLiteral("0 / 0"));
    EXPECT_EQ(preview.T_Zoom->text(), QStringLiteral("0 %"));
    EXPECT_EQ(preview.TrackBar1->minimum(), 0);
    EXPECT_EQ(preview.TrackBar1->maximum(), 200);
}

TEST_F(PrintPathTest, DirectPrintSpoolsWithoutShowingThePreview)
{
    if (printers())
        GTEST_SKIP() << "this machine has printers; the spool path runs only without them";
    // 24 rows on the first page and 6 on the second.
    report::MemorySource rows = numberedRows(30); // 2 pages
    TForm_impressao dialog;
    dialog.setReport(listReport(rows, "Direto"));
    // The choice is made while the dialog is open, as a user would. Starting a direct print must
    // close the dialog by itself, which is checked before the callback returns.
    responder_.onModal([&](QDialog*) {
        dialog.RadioButton2->setChecked(true);
        dialog.Button2->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ui::showModal(&dialog);

    EXPECT_EQ(responder_.modalForms(), std::vector<QString>{"TForm_impressao"});
    // The dialog owns the report it was given and must let go of it once the job is done.
    EXPECT_FALSE(dialog.hasReport());
    EXPECT_EQ(Form_impressao_pers, nullptr);
    const QStringList spooled = spooledFiles();
    ASSERT_EQ(spooled.size(), 1);
    const QString pdf = home_ + "/spool/" + spooled.first();
    ASSERT_EQ(responder_.messages().size(), 1u);
    // The user is told the full path of the PDF, the same file found in the spool folder.
    EXPECT_EQ(responder_.lastMessage().text, report::spooledText(pdf));
    EXPECT_EQ(responder_.lastMessage().title, QStringLiteral("QUIRANOVA"));
    // The dialog used up its own report, so an equal one is prepared from the same rows to compare
    // with, page by page.
    const report::PreparedReportPtr expected = listReport(rows, "Direto")->prepare();
    ASSERT_EQ(qn::test::pdfPageCount(pdf), expected->pageCount());
    for (int page = 1; page <= expected->pageCount(); ++page) {
        // Blanks and line breaks in text read back from a PDF may differ from the original, so
        // both sides are reduced to single blanks before comparing.
        const QString printed = qn::test::pdfPageText(pdf, page).simplified();
        for (const QString& text : expected->page(page).texts())
            EXPECT_TRUE(printed.contains(text.simplified())) << page << ": " << text.toStdString();
    }
}

TEST_F(PrintPathTest, SecondStartWhileTheFirstRunsDoesNothing)
{
    report::MemorySource rows = numberedRows(5);
    TForm_impressao dialog;
    dialog.setReport(listReport(rows));
    responder_.onModal([&](QDialog*) { dialog.Button2->click(); });
    // Runs while the first start is still under way, with the preview open above the dialog.
    responder_.onModal([&](QDialog* preview) {
        EXPECT_EQ(dialog.Tag, 1);
        QTest::keyClick(&dialog, Qt::Key_F3);
        // Calling the handler directly gets past anything that would stop the key or the button,
        // so the handler itself must refuse. A second start would show up as an extra window in
        // the list below or as a lost report.
        dialog.Button2Click();
        EXPECT_TRUE(dialog.hasReport());
        preview->close();
    });
    ui::showModal(&dialog);
    EXPECT_EQ(responder_.modalForms(), (std::vector<QString>{"TForm_impressao", "TForm_impressao_pers"}));
    EXPECT_FALSE(dialog.hasReport());
}

TEST_F(PrintPathTest, CancelFreesTheReport)
{
    report::MemorySource rows = numberedRows(5);
    TForm_impressao dialog;
    dialog.setReport(listReport(rows));
    // Cancelling must release the report and close the dialog without opening the preview or
    // spooling a file.
    responder_.onModal([&](QDialog*) { dialog.Button1->click(); });
    ui::showModal(&dialog);
    EXPECT_FALSE(dialog.hasReport());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(responder_.modalForms(), std::vector<QString>{"TForm_impressao"});
    EXPECT_TRUE(spooledFiles().isEmpty());
}

TEST_F(PrintPathTest, FailureWhilePreparingIsShownAndEndsTheDialog)
{
    FailingSource rows;
    auto r = std::make_unique<report::Report>();
    r->setDataSource(&rows);
    r->addBand(report::BandType::Detail, 10).addDataText("NOME", "NOME", {0, 0, 80, 5});
    TForm_impressao dialog;
    // The dialog takes over the report, but the rows still belong to the test. They are declared
    // first and so destroyed after the dialog.
    dialog.setReport(std::move(r));
    responder_.onModal([&](QDialog*) { dialog.Button2->click(); });
    ui::showModal(&dialog);

    // The exception's own text reaches the user, and the dialog cleans up as after a normal run:
    // report released, window closed, no preview left behind.
    EXPECT_EQ(responder_.lastMessage().text, QStringLiteral("falha de leitura"));
    EXPECT_FALSE(dialog.hasReport());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Form_impressao_pers, nullptr);
}

TEST_F(PrintPathTest, PrintFromThePreviewSpoolsAllPages)
{
    if (printers())
        GTEST_SKIP() << "this machine has printers; the spool path runs only without them";
    report::MemorySource rows = numberedRows(60);
    responder_.onModal([](QDialog* d) { asDialog(d)->Button2->click(); });
    responder_.onModal([&](QDialog* d) {
        asPreview(d)->btnImprimir->click();
        EXPECT_TRUE(d->isVisible()); // printing leaves the preview open
    });
    printing::imprimirRelatorio(listReport(rows), {}, {});
    ASSERT_EQ(spooledFiles().size(), 1);
    // The whole report is printed and not just the page on view: 60 rows make 24 + 24 + 12, so 3
    // pages.
    EXPECT_EQ(qn::test::pdfPageCount(home_ + "/spool/" + spooledFiles().first()), 3);
    ASSERT_EQ(responder_.messages().size(), 1u) << "told once, with the path";
    EXPECT_EQ(responder_.lastMessage().text, report::spooledText(home_ + "/spool/" + spooledFiles().first()));
}

TEST_F(PrintPathTest, ExportWritesTheFileAndStartsTheViewerWithTheWholePath)
{
    installViewer();
    report::MemorySource rows = numberedRows(60);
    auto r = listReport(rows, "Primeira");
    // Prepared before the report is moved away below, as r is empty afterwards. These pages are
    // the reference for the exported file.
    const report::PreparedReportPtr expected = r->prepare();

    responder_.onModal([](QDialog* d) { asDialog(d)->Button2->click(); });
    responder_.onModal([](QDialog* d) {
        asPreview(d)->SpeedButton2->click();
        EXPECT_FALSE(d->isVisible()); // the export closes the preview
    });
    printing::imprimirRelatorio(std::move(r), {}, {});

    ASSERT_TRUE(QFileInfo::exists(exportFile()));
    // Loads the exported file again and compares pages, so it checks that the content can be read
    // back and not only that a file exists.
    EXPECT_TRUE(report::loadReport(exportFile())->samePages(*expected));
    const QStringList args = viewerArguments();
    // Folder, count and a single argument make 3 lines. If the path were split at the two blanks
    // in home_, the count would be 3 and the list would hold 5 lines.
    ASSERT_EQ(args.size(), 3) << args.join('|').toStdString();
    // Compared in canonical form, because the shell may report a temporary folder through its real
    // path while home_ goes through a link.
    EXPECT_EQ(QFileInfo(args[0]).canonicalFilePath(), QFileInfo(home_).canonicalFilePath());
    EXPECT_EQ(args[1], QStringLiteral("1"));
    EXPECT_EQ(args[2], exportFile());

    // A second export, of prepared pages this time, overwrites the file.
    QFile::remove(argumentsFile());
    report::MemorySource few = numberedRows(2);
    const report::PreparedReportPtr second = listReport(few, "Segunda")->prepare();
    responder_.onModal([](QDialog* d) { asDialog(d)->Button2->click(); });
    responder_.onModal([](QDialog* d) { asPreview(d)->SpeedButton2->click(); });
    printing::imprimirRelatorio(second, {}, {});
    EXPECT_TRUE(report::loadReport(exportFile())->samePages(*second));
    // One file in the folder shows that the second export replaced the first and left no extra
    // copy.
    EXPECT_EQ(QDir(home_ + "/exportados").entryList(QDir::Files).size(), 1);
    // value(2) gives an empty text when the viewer recorded nothing, so a timeout fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(viewerArguments().value(2), exportFile());
}

TEST_F(PrintPathTest, ExportWithoutTheViewerStillWritesAndCloses)
{
    // installViewer is not called, so there is no program to start. The export still counts as
    // done: the file is written, the preview closes and no message appears.
    report::MemorySource rows = numberedRows(3);
    responder_.onModal([](QDialog* d) { asDialog(d)->Button2->click(); });
    responder_.onModal([](QDialog* d) {
        asPreview(d)->SpeedButton2->click();
        EXPECT_FALSE(d->isVisible());
    });
    printing::imprimirRelatorio(listReport(rows), {}, {});
    EXPECT_TRUE(QFileInfo::exists(exportFile()));
    EXPECT_TRUE(responder_.messages().empty());
}

TEST_F(PrintPathTest, ExportThatCannotWriteKeepsThePreviewAndStartsNothing)
{
    installViewer();
    // With a plain file of that name in place, the export folder cannot be created and writing
    // must fail.
    QFile blocker(home_ + "/exportados"); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    report::MemorySource rows = numberedRows(3);
    responder_.onModal([](QDialog* d) { asDialog(d)->Button2->click(); });
    responder_.onModal([](QDialog* d) {
        asPreview(d)->SpeedButton2->click();
        EXPECT_TRUE(d->isVisible());
    });
    printing::imprimirRelatorio(listReport(rows), {}, {});
    // The failure is reported once, as an error, and the preview stays open so the report is not
    // lost.
    ASSERT_EQ(responder_.messages().size(), 1u);
    EXPECT_EQ(responder_.lastMessage().icon, ui::Icon::Error);
    // A viewer started would run by now, or have written its arguments.
    EXPECT_FALSE(qn::test::runningProgram(home_ + QStringLiteral("/Repvisor")));
    EXPECT_FALSE(QFileInfo::exists(argumentsFile()));
}

TEST(PrinterPosition, TextFromTheSettings)
{
    // Blanks around the number are ignored, so " 1 " gives 1. An empty text, letters and negative
    // numbers all give -1, which therefore never names a printer.
    const struct {
        const char* text;
        int position;
    } cases[] = {{"0", 0}, {"2", 2}, {" 1 ", 1}, {"", -1}, {"x", -1}, {"-1", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(printing::printerPosition(QString::fromLatin1(c.text)), c.position) << c.text;

    report::Report r;
    // A name is set first to show that choosing by position clears it, leaving index 3 as the only
    // choice of printer.
    r.printSettings().printerName = QStringLiteral("HP");
    printing::setPrinterPosition(r, QStringLiteral("3"));
    EXPECT_EQ(r.printSettings().printerIndex, 3);
    EXPECT_TRUE(r.printSettings().printerName.isEmpty());
}

} // namespace
