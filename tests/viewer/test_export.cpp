// Page export: file naming, BMP depth, JPEG encoding, metafile structure,
// PDF orientation and author, and the behaviour on a failing page.

#include "platform/report/pdf_reader.h"
#include "platform/report/preview_widget.h"
#include "platform/ui/test_responder.h"
#include "viewer/export_qr.h"
#include "viewer/metafile_writers.h"
#include "viewer/unt_prgrs.h"
#include "viewer_fixtures.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

namespace viewer::test {
namespace {

// Reads a little-endian number at a byte offset whatever the host's byte order. The pointer form
// of qFromLittleEndian has no alignment demand, which the WMF fields need. Nothing checks the
// range, so offset plus sizeof(T) must lie inside bytes.
template <typename T>
T at(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

TEST(PageFileName, PadsThePageNumberToFourDigits)
{
    struct Case {
        QString name;
        int page;
        QString ext;
        QString expected;
    };
    // Four digits are a minimum, not a limit: 7 becomes 0007 but 12345 stays whole. A typed
    // extension is not stripped, so rel.jpg gives rel.jpg0001.jpg.
    const Case cases[] = {
        {"/out/rel", 7, "bmp", "/out/rel0007.bmp"},
        {"rel.jpg", 1, "jpg", "rel.jpg0001.jpg"},
        {"rel", 9999, "emf", "rel9999.emf"},
        {"rel", 12345, "wmf", "rel12345.wmf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageFileName(c.name, c.page, c.ext), c.expected) << c.page;
    // Three characters are missing from "7", so the two-letter pad goes in front three times and
    // the result is 7 characters long, not 4.
    EXPECT_EQ(PadLeft("7", 4, "ab"), QStringLiteral("ababab7")); // whole pad text each time
}

class ExportTest : public ViewerTest {
protected:
    ExportTest()
    {
        // The tests rely on this giving exactly three pages: the BMP test asserts it, and others
        // look for page 3 or count three PDF pages.
        prepared = listReport(3 * 24);
        preview.setReport(prepared);
        // The exporter is given the address of a sibling member. Preview is declared before
        // exporter, so it is destroyed after it.
        exporter.Preview = &preview;
    }
    report::PreparedReportPtr prepared;
    report::PreviewWidget preview;
    TExportQR exporter;
    ui::test::Responder responder;
};

TEST_F(ExportTest, BmpPagesHaveEightBitsPerPixelAndProgressFollowsThePages)
{
    ASSERT_EQ(prepared->pageCount(), 3);
    QStringList labels;
    // The hook reads the label once per page, so the text must still name the page just finished
    // when afterPage runs.
    exporter.afterPage = [&](int, TFPrgrs* progress) { labels << progress->Accion->text(); };
    ASSERT_TRUE(exporter.ExportBMP(path("rel")));
    EXPECT_EQ(labels,
              QStringList({"Processing page 1 of 3...", "Processing page 2 of 3...", "Processing page 3 of 3..."}));
    for (int page = 1; page <= 3; ++page) {
        // The three zeros are fixed in the pattern, which works for one-digit pages only: page 2
        // gives rel0002.bmp.
        const QByteArray bmp = readAll(path(QStringLiteral("rel000%1.bmp").arg(page)));
        ASSERT_TRUE(bmp.startsWith("BM")) << page;
        EXPECT_EQ(at<quint16>(bmp, 28), 8); // biBitCount
        // The file header stores the total file size at byte 2; a mismatch means a truncated or
        // padded file.
        EXPECT_EQ(at<quint32>(bmp, 2), quint32(bmp.size()));
        const QImage image = QImage::fromData(bmp, "BMP");
        // A4 at 96 dpi: 210 mm is 793.7 pixels and 297 mm is 1122.5, rounded up to 794 x 1123.
        EXPECT_EQ(image.size(), QSize(794, 1123));
    }
    EXPECT_FALSE(QFile::exists(path("rel0004.bmp")));
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(ExportTest, JpgKeepsTheTypedExtensionAndIsBaseline)
{
    ASSERT_TRUE(exporter.ExportJPG(path("rel.jpg")));
    const QByteArray jpeg = readAll(path("rel.jpg0001.jpg"));
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    // In compressed scan data a 0xFF byte is followed by 0x00 or a restart marker, so neither
    // frame marker searched for here can turn up there by chance.
    EXPECT_TRUE(jpeg.contains("\xFF\xC0")); // baseline frame
    EXPECT_FALSE(jpeg.contains("\xFF\xC2")); // no progressive frame
    const QImage image = QImage::fromData(jpeg, "JPEG");
    EXPECT_EQ(image.size(), QSize(794, 1123));
    EXPECT_TRUE(QFile::exists(path("rel.jpg0003.jpg")));
}

TEST_F(ExportTest, FailureOnPageTwoKeepsPageOneAndStops)
{
    // A folder of that name blocks the file even for a user whom file permissions would not stop.
    QDir().mkpath(path("rel0002.bmp")); // a folder where the file should go
    EXPECT_FALSE(exporter.ExportBMP(path("rel")));
    EXPECT_TRUE(QFile::exists(path("rel0001.bmp")));
    EXPECT_FALSE(QFile::exists(path("rel0003.bmp")));
    // One message for the whole export, not one per page left out.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.lastMessage().text, QStringLiteral("Internal error occured!\nCannot export Report..."));
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);
}

// Walks the EMF records: sizes add up to the header's byte count, the
// record count matches and the last record is EMR_EOF.
TEST_F(ExportTest, EmfRecordsAreConsistent)
{
    ASSERT_TRUE(exporter.ExportEMF(path("rel")));
    const QByteArray emf = readAll(path("rel0001.emf"));
    // The header fields read below all lie within these first 108 bytes.
    ASSERT_GE(emf.size(), 108);
    EXPECT_EQ(at<quint32>(emf, 0), 1u);
    EXPECT_EQ(at<quint32>(emf, 40), 0x464D4520u);
    EXPECT_EQ(at<quint32>(emf, 48), quint32(emf.size()));
    // A page 794 pixels wide has its last column at 793. The WMF bounding box below holds 794
    // instead.
    EXPECT_EQ(at<qint32>(emf, 16), 793); // bounds: right, inclusive

    qsizetype offset = 0;
    quint32 records = 0, last = 0;
    std::set<quint32> seen;
    while (offset < emf.size()) {
        const quint32 size = at<quint32>(emf, offset + 4);
        // Each record starts with its type and its size in bytes, so 8 is the smallest size. The
        // check also keeps the loop moving, since a size of 0 would repeat the same record for
        // ever.
        ASSERT_TRUE(size >= 8 && size % 4 == 0 && offset + size <= emf.size()) << offset;
        last = at<quint32>(emf, offset);
        seen.insert(last);
        offset += size;
        ++records;
    }
    // The walk starts at offset 0, so the header counts as a record here, as it does in its own
    // count field.
    EXPECT_EQ(records, at<quint32>(emf, 52));
    EXPECT_EQ(last, 14u); // EMR_EOF
    for (quint32 type : {84u /*text*/, 44u /*round rect*/, 42u /*ellipse*/, 54u /*line*/, 81u /*picture*/})
        EXPECT_TRUE(seen.count(type)) << type;
}

TEST_F(ExportTest, WmfRecordsAreConsistent)
{
    ASSERT_TRUE(exporter.ExportWMF(path("rel")));
    const QByteArray wmf = readAll(path("rel0001.wmf"));
    ASSERT_GE(wmf.size(), 40);
    EXPECT_EQ(at<quint32>(wmf, 0), 0x9AC6CDD7u);
    quint16 checksum = 0;
    // The checksum is the XOR of the ten 16-bit words before it, bytes 0 to 19, and is itself
    // stored at byte 20.
    for (int i = 0; i < 10; ++i)
        checksum ^= at<quint16>(wmf, 2 * i);
    EXPECT_EQ(at<quint16>(wmf, 20), checksum);
    EXPECT_EQ(at<qint16>(wmf, 10), 794); // bounding box right

    // Drops the 22-byte placeable header, so the offsets below count from the start of the
    // standard metafile header.
    const QByteArray meta = wmf.mid(22);
    EXPECT_EQ(at<quint16>(meta, 2), 9);
    // WMF sizes are in 16-bit words, hence the factor 2 here and in the loop.
    EXPECT_EQ(at<quint32>(meta, 6) * 2, quint32(meta.size()));
    // The first record follows the standard header, whose 9 words are 18 bytes.
    qsizetype offset = 18;
    quint32 largest = 0;
    // Starts at a value other than 0, so the end-of-file check cannot pass when the loop finds no
    // records.
    quint16 last = 0xFFFF;
    std::set<quint16> seen;
    while (offset < meta.size()) {
        const quint32 words = at<quint32>(meta, offset);
        // The smallest record is 3 words: two for the size and one for the function number.
        ASSERT_TRUE(words >= 3 && offset + 2 * words <= meta.size()) << offset;
        last = at<quint16>(meta, offset + 4);
        seen.insert(last);
        largest = std::max(largest, words);
        offset += 2 * words;
    }
    EXPECT_EQ(last, 0); // META_EOF
    // The header announces the largest record in words, which the walk has just measured.
    EXPECT_EQ(at<quint32>(meta, 12), largest);
    for (quint16 function : {0x0A32, 0x061C, 0x0418, 0x0213, 0x0F43})
        EXPECT_TRUE(seen.count(function)) << function;
}

TEST_F(ExportTest, PdfPagesFollowTheOrientationAndCarryPictures)
{
    // Must be set before the exports, because the author checked below comes from USER.
    ScopedEnv user("USER", "ana");
    ASSERT_TRUE(exporter.ExportPDF(path("landscape.pdf"), true));
    ASSERT_TRUE(exporter.ExportPDF(path("portrait.pdf"), false));
    EXPECT_EQ(qn::test::pdfPageCount(path("landscape.pdf")), 3);
    // The report's A4 paper, turned as asked.
    EXPECT_EQ(qn::test::pdfPageSize(path("landscape.pdf")), QSizeF(842, 595));
    EXPECT_EQ(qn::test::pdfPageSize(path("portrait.pdf")), QSizeF(595, 842));
    // The text is in the pictures only.
    EXPECT_TRUE(qn::test::pdfPageText(path("portrait.pdf"), 1).trimmed().isEmpty());

    const QString info = qn::test::runTool("pdfinfo", {path("portrait.pdf")});
    // The pattern allows any run of blanks after the label, and the closing line break pins the
    // end of the value.
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+QuickReport\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+ana\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Repvisor 1.0\n")));

    const QString images = qn::test::runTool("pdfimages", {"-list", path("portrait.pdf")});
    // One JPEG for each of the three pages. The blanks around the word make it match a whole
    // column.
    EXPECT_EQ(images.count(QStringLiteral(" jpeg ")), 3);
    // Each picture keeps its proportions (as many pixels per inch across as
    // down), in both orientations.
    for (const char* file : {"portrait.pdf", "landscape.pdf"}) {
        const QStringList rows = qn::test::runTool("pdfimages", {"-list", path(file)}).split(u'\n');
        // Skips the two heading lines of the pdfimages table. Columns 12 and 13 are the horizontal
        // and vertical pixels per inch.
        for (const QString& row : rows.mid(2)) {
            const QStringList columns = row.simplified().split(u' ');
            // The text after the last line break is an empty row without these columns.
            if (columns.size() < 14)
                continue;
            EXPECT_NEAR(columns[12].toDouble(), columns[13].toDouble(), 1.0) << file << ": " << row.toStdString();
        }
    }
    QProcess extract;
    // Option -j writes JPEG pictures out as they are stored, and -f and -l limit the run to page
    // 2, so its picture is img-000.jpg.
    extract.start("pdfimages", {"-j", "-f", "2", "-l", "2", path("portrait.pdf"), path("img")});
    ASSERT_TRUE(extract.waitForFinished(60000));
    EXPECT_EQ(QImage(path("img-000.jpg")).size(), QSize(794, 1123));
}

TEST_F(ExportTest, LongUserNameGivesTheProgramAsAuthor)
{
    struct Case {
        QByteArray user;
        QString author;
    };
    // The limit lies between these two names: 20 characters are still used as the author, 21 are
    // replaced by the program's name.
    const Case cases[] = {{"a2345678901234567890", "a2345678901234567890"}, {"a23456789012345678901", "Repvisor 1.0"}};
    for (const Case& c : cases) {
        ScopedEnv user("USER", c.user);
        ASSERT_TRUE(exporter.ExportPDF(path("a.pdf"), false));
        const QString info = qn::test::runTool("pdfinfo", {path("a.pdf")});
        EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+" + c.author + "\n"))) << info.toStdString();
    }
}

} // namespace
} // namespace viewer::test
