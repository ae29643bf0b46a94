/*
 * Prints the report version of the bar code element and reads the result from the rendered page. A
 * report is prepared, its first page is rendered at a chosen resolution, and the strip of each
 * detail row is cut out and decoded. The strips are found by arithmetic alone, so the margins and
 * band height used to build the report must be the same constants that rowStrip uses.
 */
#include "barcode_render.h"

#include "registers/barcode/vrkqrdbbarcode.h"

#include "platform/report/memory_source.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "platform/report/units.h"

#include <gtest/gtest.h>

using qn::test::decodeBarcode;

namespace {

constexpr qreal kMargin = 10; // mm
constexpr qreal kBandHeight = 20; // mm

// The strip of the page where detail row `row` (0-based) printed.
QImage rowStrip(const QImage& page, int row, qreal dpi)
{
    const int top = int(report::mmToDots(kMargin + row * kBandHeight, dpi));
    const int height = int(report::mmToDots(kBandHeight, dpi));
    return page.copy(0, top, page.width(), height).convertToFormat(QImage::Format_Grayscale8);
}

bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

TEST(TVrkQrDbBarCode, PrintsTheBoundFieldOfEveryRecord)
{
    report::MemorySource temp({"CODIGO", "C3"});
    temp.addRow({"00001", "7890010000014"});
    // The blank row still takes up its band, so the rows after it keep their places.
    temp.addRow({"00002", "  "}); // blank: an empty picture
    temp.addRow({"00003", "7890011234562"});
    temp.addRow({"00004", "12345"});

    report::Report labels("Etiquetas");
    labels.page().setMargins(kMargin, kMargin, kMargin, kMargin);
    labels.setDataSource(&temp);
    auto& detail = labels.addBand(report::BandType::Detail, kBandHeight);
    auto& code = detail.add<TVrkQrDbBarCode>("VrkQrDbBarCode1");
    code.setGeometry(report::rectFromPx(0, 0, 115, 41));
    code.setTipo(btCodeEAN13);
    code.setEsquerda(10);
    code.setSuperior(0);
    code.setAltura(30);
    code.setLegenda(true);
    // The bound field wins over this text, and a blank field does not fall back to it: row 1 has
    // to print nothing.
    code.setTexto("0");
    code.setDataField("C3");
    // 10 + 95 + 10 = 115, so the width set above already fits the symbol and stays.
    EXPECT_DOUBLE_EQ(code.geometry().width(), report::fromPx(115));

    const qreal dpi = 600;
    report::PrepareOptions options;
    options.deviceDpi = dpi;
    const report::PreparedReportPtr prepared = labels.prepare(options);
    ASSERT_EQ(prepared->pageCount(), 1);
    const QImage page = report::renderPage(prepared->page(1), dpi);

    EXPECT_EQ(decodeBarcode(rowStrip(page, 0, dpi), btCodeEAN13), "7890010000014");
    EXPECT_FALSE(hasInk(rowStrip(page, 1, dpi)));
    EXPECT_EQ(decodeBarcode(rowStrip(page, 2, dpi), btCodeEAN13), "7890011234562");
    EXPECT_EQ(decodeBarcode(rowStrip(page, 3, dpi), btCodeEAN13), "0000000123457");
    // The legend went into the prepared page as text.
    EXPECT_TRUE(prepared->page(1).texts().contains("890010"));
}

TEST(TVrkQrDbBarCode, UnboundPrintsTexto)
{
    report::Report single("Codigo");
    single.page().setMargins(kMargin, kMargin, kMargin, kMargin);
    auto& detail = single.addBand(report::BandType::Detail, kBandHeight);
    auto& code = detail.add<TVrkQrDbBarCode>("CODE");
    code.setGeometry(report::rectFromPx(0, 0, 300, 75));
    code.setTipo(btCode128B);
    code.setTexto("Etiqueta 42");
    // The element takes the symbol's width: margins plus 11 modules per symbol.
    EXPECT_DOUBLE_EQ(code.geometry().width(), report::fromPx(10 + 11 * 13 + 13 + 10));

    // The prepared report is a temporary that lasts until the end of this statement, so the page
    // is rendered while its report still exists.
    const QImage page = report::renderPage(single.prepare()->page(1), 300);
    EXPECT_EQ(decodeBarcode(rowStrip(page, 0, 300), btCode128B), "Etiqueta 42");
}
