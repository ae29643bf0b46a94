// The PDF writer: object order and numbers, exact offsets and lengths, the
// page picture's placement, and what poppler reads back.

#include "pdf_structure.h"
#include "platform/base/paths.h"
#include "platform/report/pdf_reader.h"
#include "viewer/print_pdf.h"
#include "viewer_fixtures.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace viewer::test {
namespace {

// White A4 page at 96 dpi with a black bar over x 100 to 399 and y 100 to 139. The decoding test
// samples (200, 120), which lies inside the bar.
QImage pagePicture(QSize size = {794, 1123})
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 400; ++x)
            image.setPixelColor(x, y, Qt::black);
    return image;
}

// Counts paths below the private temporary folder that contain the marker. It looks at the whole
// folder and not at one document, so files left by an earlier test would count too.
int leftoverPictureFiles()
{
    int count = 0;
    QDirIterator it(base::privateTempDir(), QDirIterator::Subdirectories);
    while (it.hasNext())
        count += it.next().contains(QStringLiteral("~tmpim")) ? 1 : 0;
    return count;
}

class PrintPdfTest : public ::testing::Test {
protected:
    // Writes `pages` pages with one 96-dpi A4 picture each.
    PdfStructure write(int pages)
    {
        pdf.FileName = dir.filePath("out.pdf");
        // File name and resolution are set before BeginDoc, and tests that want an author or title
        // set them before calling write().
        pdf.dpiX = pdf.dpiY = 96;
        pdf.BeginDoc();
        for (int p = 1; p <= pages; ++p) {
            pdf.DrawBitmap(52, 0, pagePicture());
            // NewPage only separates pages; called after the last one, it would add an empty page.
            if (p < pages)
                pdf.NewPage();
        }
        pdf.EndDoc();
        return readPdf(readAll(pdf.FileName));
    }

    // Declared before pdf, so the folder is removed only after the writer is gone.
    QTemporaryDir dir;
    TPrintPDF pdf;
};

TEST_F(PrintPdfTest, OnePageHasTwentyThreeObjectsInTheFixedOrder)
{
    // Parentheses and backslashes delimit or escape text in a PDF string, so each must come out
    // with a backslash in front.
    pdf.Author = QStringLiteral("Ana (caixa) \\ loja");
    pdf.TITLE = QStringLiteral("QuickReport");
    const PdfStructure file = write(1);

    EXPECT_TRUE(file.bytes.startsWith("%PDF-1.4\r\n1 0 obj\r\n"));
    // /Size is the highest object number plus one, because entry 0 heads the free list. The 23
    // objects include fourteen fonts, numbers 5 to 18.
    ASSERT_EQ(file.size, 24);
    ASSERT_EQ(file.objects.size(), 23u);
    for (const auto& [number, text] : file.objects)
        EXPECT_TRUE(text.startsWith(QByteArray::number(number) + " 0 obj\r\n")) << number;
    EXPECT_EQ(file.xrefEntries[0], QByteArray("0000000000 65535 f\r\n"));
    // The first object starts at byte 10, right after the eight characters of %PDF-1.4 and their
    // line break.
    EXPECT_EQ(file.xrefEntries[1], QByteArray("0000000010 00000 n\r\n"));
    // The offset must point at the table itself. The search includes the "0 24" line so that it
    // cannot stop at the word startxref.
    EXPECT_EQ(file.startxref, file.bytes.indexOf("xref\r\n0 24\r\n"));

    EXPECT_TRUE(file.body(1).contains("/Author (Ana \\(caixa\\) \\\\ loja)\r\n"));
    EXPECT_TRUE(file.body(4).startsWith("<< /Type /Outlines"));
    EXPECT_TRUE(file.body(5).contains("/Name /F1\r\n/BaseFont /Helvetica\r\n"));
    EXPECT_TRUE(file.body(18).contains("/Name /F14\r\n/BaseFont /ZapfDingbats\r\n"));
    EXPECT_EQ(file.body(19), QByteArray("<< /Type /Pages\r\n/Kids [\r\n22 0 R\r\n]\r\n/Count 1\r\n>>\r\n"));
    EXPECT_TRUE(file.body(20).contains("/XObject << \r\n/Im1 21 0 R\r\n>>\r\n"));
    EXPECT_TRUE(file.body(20).contains("/F14 18 0 R \r\n>>\r\n>>\r\n"));
    EXPECT_TRUE(file.body(21).contains("/Filter [/DCTDecode]"));
    EXPECT_EQ(file.body(22),
              QByteArray("<< /Type /Page\r\n/Parent 19 0 R\r\n/MediaBox [ 0 0 612 792]\r\n"
                         "/Contents 2 0 R\r\n/Resources 20 0 R\r\n>>\r\n"));
    EXPECT_EQ(file.body(23), QByteArray("<< /Type /Catalog\r\n/Pages 19 0 R\r\n/Outlines 4 0 R\r\n>>\r\n"));
    EXPECT_TRUE(file.trailer.startsWith("trailer\r\n<< /Size 24\r\n/Root 23 0 R\r\n/Info 1 0 R\r\n>>\r\n"));

    // 96 dpi portrait, 794 x 1123 at (52, 0): 506 x 778, bottom at 792 - 778.
    EXPECT_EQ(file.body(2),
              QByteArray("<< /Length 3 0 R\r\n >>\r\nstream\r\nq\r\n506 0 0 778 52 14 cm\r\n"
                         "/Im1 Do\r\nQ\r\nendstream\r\n"));
    EXPECT_EQ(leftoverPictureFiles(), 0);
}

TEST_F(PrintPdfTest, StreamLengthsAreExactAndPicturesDecode)
{
    const PdfStructure file = write(2);
    // A second page adds four objects: content, its length, a picture and the page. That makes 27
    // objects and a size of 28.
    ASSERT_EQ(file.size, 28);
    // Each content stream is followed by an object holding its length, so 2 and 4 are measured
    // against 3 and 5.
    for (int content : {2, 4}) {
        const QByteArray text = file.objects.at(content);
        // Skips the 8 bytes of the keyword and its line break. The length runs up to endstream and
        // so includes the line break before it.
        const qsizetype begin = text.indexOf("stream\r\n") + 8;
        const qsizetype end = text.indexOf("endstream");
        EXPECT_EQ(file.body(content + 1), QByteArray::number(end - begin) + "\r\n") << content;
    }
    EXPECT_TRUE(file.body(21).contains("/Kids [\r\n25 0 R\r\n26 0 R\r\n]"));
    EXPECT_TRUE(file.body(22).contains("/Im1 23 0 R\r\n/Im2 24 0 R\r\n"));
    EXPECT_TRUE(file.body(26).contains("/Contents 4 0 R"));
    EXPECT_TRUE(file.trailer.contains("/Root 27 0 R"));

    for (int picture : {23, 24}) {
        const QByteArray text = file.objects.at(picture);
        const auto length = QRegularExpression(QStringLiteral("/Length (\\d+)")).match(QString::fromLatin1(text));
        ASSERT_TRUE(length.hasMatch());
        const qsizetype begin = text.indexOf("stream\r\n") + 8;
        const QByteArray jpeg = text.mid(begin, length.captured(1).toInt());
        // For pictures the length stands in the object itself and leaves out the final line break.
        // Exactly this ending must remain after that many bytes.
        EXPECT_EQ(text.mid(begin + jpeg.size()), QByteArray("\r\nendstream\r\nendobj\r\n"));
        const QImage decoded = QImage::fromData(jpeg, "JPEG");
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), QSize(794, 1123));
        // JPEG is lossy, so the black bar is only required to be dark, not exactly 0.
        EXPECT_LT(qGray(decoded.pixel(200, 120)), 60);
    }

    EXPECT_EQ(qn::test::pdfPageCount(pdf.FileName), 2);
    EXPECT_EQ(qn::test::pdfPageSize(pdf.FileName), QSizeF(612, 792));
    EXPECT_TRUE(qn::test::pdfPageText(pdf.FileName, 1).trimmed().isEmpty());
}

TEST_F(PrintPdfTest, LandscapeScaleAndASecondDocumentStartFromScratch)
{
    // Leaves three pages, their pictures and the portrait size behind, none of which may show in
    // the next document.
    write(3);
    pdf.BeginDoc();
    pdf.PageWidth = 792;
    pdf.PageHeight = 612;
    // The width is 792 / 1248 * 1123 = 712.67 and the height 612 / 768 * 794 = 632.7, both cut to
    // whole points. The picture is taller than the page, so its lower edge lies at -20.
    pdf.DrawBitmap(52, 0, pagePicture({1123, 794}));
    pdf.EndDoc();
    const PdfStructure file = readPdf(readAll(pdf.FileName));
    // The object count of a one-page document, so nothing of the three earlier pages was carried
    // over.
    ASSERT_EQ(file.size, 24);
    // 792 / (96 * 13) and 612 / (96 * 8): 712 x 632, so y = 612 - 632.
    EXPECT_TRUE(file.body(2).contains("712 0 0 632 52 -20 cm\r\n"));
    EXPECT_TRUE(file.body(22).contains("/MediaBox [ 0 0 792 612]"));
    EXPECT_EQ(qn::test::pdfPageSize(pdf.FileName), QSizeF(792, 612));
}

TEST_F(PrintPdfTest, AFailingTargetIsReportedAndNoPictureFileStays)
{
    pdf.FileName = dir.filePath("missing-folder/out.pdf");
    pdf.BeginDoc();
    pdf.DrawBitmap(52, 0, pagePicture());
    // Only EndDoc may fail here; BeginDoc and DrawBitmap must get through although the target
    // folder does not exist.
    EXPECT_THROW(pdf.EndDoc(), std::runtime_error);
    pdf.BeginDoc(); // starting over drops the pictures of the unfinished document
    EXPECT_EQ(leftoverPictureFiles(), 0);
}

} // namespace
} // namespace viewer::test
