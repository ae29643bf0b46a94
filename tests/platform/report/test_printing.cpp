/*
 * Follows output all the way to a PDF on disk and reads it back with the poppler helpers. Tests on
 * SpoolTest print into a spool folder inside a temporary directory and are skipped where printers
 * exist. The remaining tests cover how plain text lines are wrapped and spread over pages, and how
 * a PDF export behaves when writing fails.
 */
#include "pdf_reader.h"
#include "report_fixtures.h"

#include "platform/base/safe_write.h"
#include "platform/report/printing.h"
#include "platform/report/text_printer.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ui/test_responder.h"

#include <QPrintDialog>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace report;

namespace {

// The spool folder is a setting shared by the whole process, so TearDown puts it back to the
// default before dir_ is deleted. GoogleTest runs TearDown even when SetUp has skipped the test.
class SpoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (hasPrinters())
            GTEST_SKIP() << "this machine has printers; the spool path runs only without them";
        setSpoolFolder(dir_.filePath("spool"));
    }
    void TearDown() override { setSpoolFolder({}); }
    QTemporaryDir dir_;
};

// pdftotext with -layout pads columns with spaces, so both sides of a comparison have to be
// squeezed before they can match.
QString squeeze(QString text)
{
    return text.simplified();
}

} // namespace

TEST_F(SpoolTest, PrintedPdfHoldsThePreparedPages)
{
    MemorySource rows = qn::test::numberedRows(30);
    Report r("Lista de Itens");
    qn::test::buildList(r, &rows);
    auto prepared = r.prepare();

    const PrintResult result = printReport(*prepared);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.printerName.isEmpty());
    EXPECT_EQ(QFileInfo(result.spoolFile).absolutePath(), QFileInfo(dir_.filePath("spool")).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(result.spoolFile).fileName().startsWith("Lista de Itens-"));
    ASSERT_EQ(qn::test::pdfPageCount(result.spoolFile), prepared->pageCount());
    for (int p = 1; p <= prepared->pageCount(); ++p) {
        const QString pdfText = squeeze(qn::test::pdfPageText(result.spoolFile, p));
        for (const QString& text : prepared->page(p).texts())
            EXPECT_TRUE(pdfText.contains(squeeze(text))) << p << ": " << text.toStdString();
    }
    // Page 1 ends at ITEM 24; finding the next one here would mean that the PDF breaks pages
    // elsewhere than the prepared report.
    EXPECT_FALSE(squeeze(qn::test::pdfPageText(result.spoolFile, 1)).contains("ITEM 25"));
}

TEST_F(SpoolTest, CopiesPageRangeAndOrientation)
{
    MemorySource rows = qn::test::numberedRows(30);
    Report r;
    qn::test::buildList(r, &rows);
    r.page().setOrientation(QPageLayout::Landscape);
    r.printSettings().copies = 3;
    r.printSettings().printerIndex = 4; // no printer list here: spooled anyway
    auto prepared = r.prepare();

    const PrintResult all = printReport(*prepared);
    ASSERT_TRUE(all.ok);
    // Copies are written out as repeated pages within the one PDF.
    EXPECT_EQ(qn::test::pdfPageCount(all.spoolFile), 3 * prepared->pageCount());
    const QSizeF size = qn::test::pdfPageSize(all.spoolFile);
    // A4 landscape in points: 297 / 25.4 * 72 = 841.9 and 210 / 25.4 * 72 = 595.3.
    EXPECT_NEAR(size.width(), 841.9, 0.5);
    EXPECT_NEAR(size.height(), 595.3, 0.5);

    PrintSettings once;
    // An end page of 0 means up to the last page, so this prints one page. The settings passed
    // here replace the report's own, otherwise there would be three copies of it.
    const PrintResult last = printReport(*prepared, once, prepared->pageCount(), 0);
    ASSERT_TRUE(last.ok);
    EXPECT_NE(last.spoolFile, all.spoolFile);
    EXPECT_EQ(qn::test::pdfPageCount(last.spoolFile), 1);
}

// Without printers the setup dialog still opens, on the spool's PDF printer:
// the copies chosen there are kept, the document still goes to the spool.
TEST_F(SpoolTest, SetupWithoutPrintersSetsTheCopies)
{
    if (hasPrinters())
        GTEST_SKIP() << "this machine has printers";
    ui::test::Responder responder;
    // The handler must be in place before printerSetup is called, since that call does not return
    // until the modal dialog is closed.
    responder.onModal([](QDialog* dialog) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_NE(copies, nullptr);
        copies->setValue(3);
        dialog->accept();
    });
    PrintSettings setup;
    EXPECT_TRUE(printerSetup(setup));
    EXPECT_EQ(setup.copies, 3);
    EXPECT_TRUE(setup.printerName.isEmpty());
    EXPECT_EQ(responder.modalForms().size(), 1u);

    // A cancelled dialog must leave the settings as they were, so the 3 chosen earlier survives.
    responder.onModal([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(printerSetup(setup));
    EXPECT_EQ(setup.copies, 3);
}

TEST_F(SpoolTest, SpoolFolderDefaultsToTheProgramFolder)
{
    // Drops the folder chosen by SetUp, so that the default derived from the environment variable
    // applies.
    setSpoolFolder({});
    const QString home = dir_.filePath("pasta do programa");
    QDir().mkpath(home);
    // A null array means that the variable was not set, an empty one that it was set to nothing;
    // the restore at the end keeps the two apart.
    const QByteArray previous = qgetenv("QUIRANOVA_HOME");
    qputenv("QUIRANOVA_HOME", home.toUtf8());
    EXPECT_EQ(spoolFolder(), home + "/spool");
    // Only the home folder was created above, so spoolFolder() itself has to make the subfolder.
    EXPECT_TRUE(QFileInfo(home + "/spool").isDir());
    if (previous.isNull())
        qunsetenv("QUIRANOVA_HOME");
    else
        qputenv("QUIRANOVA_HOME", previous);
}

// A line moves to the next page when its y plus the step exceeds the height, and y then starts
// again from top. With step 10, top 5 and height 35, the line at 25 ends at 35 and stays, while
// the fourth would end at 45. The first line of a page stays whatever its height, or a line taller
// than the page could never be placed.
TEST(TextPrinterLayout, BreaksPagesBeforeALineThatWouldNotFit)
{
    struct Case {
        int lines, step, top, height;
        std::vector<std::pair<int, int>> expected; // (page, y)
    };
    const std::vector<Case> cases{
        {3, 10, 5, 100, {{0, 5}, {0, 15}, {0, 25}}},
        {4, 10, 5, 35, {{0, 5}, {0, 15}, {0, 25}, {1, 5}}}, // 35 + 10 > 35: next page
        {3, 10, 0, 20, {{0, 0}, {0, 10}, {1, 0}}}, // exactly fits the last slot
        {2, 50, 0, 20, {{0, 0}, {1, 0}}}, // taller than a page: one per page
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QString::number(i);
        const auto placed = layoutTextLines(lines, c.step, c.top, c.height);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].page, c.expected[i].first) << c.height << " line " << i;
            EXPECT_EQ(placed[i].y, c.expected[i].second) << c.height << " line " << i;
        }
    }
}

TEST(TextPrinterLayout, WrapsLikeATextBox)
{
    QFont mono("DejaVu Sans Mono");
    mono.setPointSize(9);
    const qreal charWidth = QFontMetricsF(mono).horizontalAdvance('X'); // 96 dpi on offscreen
    // With a monospaced font this width holds 20 characters, and the extra half absorbs rounding.
    // The first piece is exactly 20 long, including the space at the break, which is kept at its
    // end.
    const QStringList wrapped = wrapLines({"CLIENTE:00012 MARIA DA SILVA SAURO", "curta"}, mono, charWidth * 20.5);
    EXPECT_EQ(wrapped, (QStringList{"CLIENTE:00012 MARIA ", "DA SILVA SAURO", "curta"}));
}

TEST_F(SpoolTest, TextReceiptPrintsAllCopiesInOneJobAcrossPages)
{
    QStringList receipt;
    receipt << "******** COMPROVANTE NÃO FISCAL ********";
    for (int i = 1; i <= 60; ++i)
        receipt << QStringLiteral("%1-ITEM DE TESTE").arg(i, 4, 10, QChar('0'));
    receipt << QString(39, '-');
    TextPrintOptions options;
    options.printer.copies = 2;
    options.pointSize = 12;
    options.leftOffset = 30;
    options.topOffset = 40;

    const PrintResult result = printText(receipt, options);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const int pages = qn::test::pdfPageCount(result.spoolFile);
    EXPECT_GT(pages, 2); // 124 lines of 12 pt do not fit on two A4 pages
    QString all;
    for (int p = 1; p <= pages; ++p)
        all += qn::test::pdfPageText(result.spoolFile, p);
    // Lines that occur once in a receipt must be found twice in the single file, which shows that
    // both copies went into one job.
    EXPECT_EQ(all.count("COMPROVANTE NÃO FISCAL"), 2);
    EXPECT_EQ(all.count("0060-ITEM DE TESTE"), 2);
    EXPECT_LT(all.indexOf("0059-ITEM"), all.indexOf("0060-ITEM"));
}

// The PDF goes into the file as it is drawn, through the safe write: a disk
// that fills part-way leaves the file that was there.
TEST(ExportPdf, WritesEveryPageOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    MemorySource rows = qn::test::numberedRows(200);
    Report r("Lista de Itens");
    qn::test::buildList(r, &rows);
    auto prepared = r.prepare();

    QString error;
    ASSERT_TRUE(exportPdf(*prepared, path, &error)) << error.toStdString();
    ASSERT_EQ(qn::test::pdfPageCount(path), prepared->pageCount());
    EXPECT_TRUE(squeeze(qn::test::pdfPageText(path, prepared->pageCount())).contains("ITEM 200"));

    const qint64 whole = QFileInfo(path).size();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    {
        // The fault lasts for this block only. Half the size of the finished file lets the export
        // get well into drawing before its writes fail.
        base::ScopedWriteFault full(dir.path(), whole / 2);
        EXPECT_FALSE(exportPdf(*prepared, path, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The old file must be the same byte for byte, not merely still a readable PDF.
    EXPECT_EQ(after.readAll(), before);
    // The failed export may not leave a partial or temporary file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista.pdf")});
}
