/*
 * Checks the drawn bar codes at three depths: symbols that ZXing reads back, exact pixel positions
 * of bars, guards and legends, and the TVrkDBBarcode control that draws them on screen. The
 * painter tests work on images from renderBarcode, except the cut test, which paints into its own.
 * The control tests grab the widget and decode the picture, so a change of text or record has to
 * reach the pixels to pass.
 */
#include "barcode_render.h"

#include "registers/barcode/vrkdbbarcode.h"

#include "platform/ui/data_source.h"

#include <QPainter>
#include <gtest/gtest.h>

using qn::test::blackRuns;
using qn::test::decodeBarcode;
using qn::test::renderBarcode;

struct DecodeCase {
    TBarCodeTipo tipo;
    const char* input;
    const char* decoded;
};

// Each case runs once per resolution, so a symbol must be readable both at one device pixel per
// module and at a fractional scale.
class BarcodeDecodes : public ::testing::TestWithParam<std::tuple<DecodeCase, double>> {};

TEST_P(BarcodeDecodes, DrawnSymbolScansBack)
{
    const auto& [c, dpi] = GetParam();
    barcode::Layout layout;
    layout.legenda = true;
    // EAN-13 and UPC-A print their first digit left of the bars, so their legend starts at 2
    // instead of at the left edge of the symbol.
    layout.legendaPos = (c.tipo == btCodeEAN13 || c.tipo == btCodeUPCA) ? 2 : layout.esquerda;
    const QImage image = renderBarcode(c.tipo, QString::fromUtf8(c.input), layout, dpi);
    EXPECT_EQ(decodeBarcode(image, c.tipo), c.decoded) << c.input << " at " << dpi << " dpi";
}

// The decoded text differs from the input wherever the encoder changes it: 'b' disappears from
// "Ab1" under set A, EAN and UPC gain their check digit, and an odd Interleaved 2 of 5 text gains
// a leading zero.
INSTANTIATE_TEST_SUITE_P(
    Barcode, BarcodeDecodes,
    ::testing::Combine(
        ::testing::Values(DecodeCase{btCode128A, "QUIRANOVA-2024_X", "QUIRANOVA-2024_X"},
                          DecodeCase{btCode128A, "Ab1", "A1"}, DecodeCase{btCode128B, "Loja a_b {x}~", "Loja a_b {x}~"},
                          DecodeCase{btCode128C, "0123456789", "0123456789"}, DecodeCase{btCode128C, "12345", "12345"},
                          DecodeCase{btCode39, "QN-2024. X", "QN-2024. X"}, DecodeCase{btCode39, "Ab-1", "A-1"},
                          DecodeCase{btCodeEAN13, "789001000001", "7890010000014"},
                          DecodeCase{btCodeEAN13, "1234567890120", "1234567890128"},
                          DecodeCase{btCodeEAN13, "12345", "0000000123457"},
                          DecodeCase{btCodeEAN8, "1234567", "12345670"},
                          DecodeCase{btCodeUPCA, "03600029145", "036000291452"},
                          DecodeCase{btCode2e5I, "123456", "123456"}, DecodeCase{btCode2e5I, "1234567", "01234567"}),
        ::testing::Values(96.0, 600.0)));

TEST(BarcodePainter, ModulesSnapToWholeDevicePixels)
{
    // 600 dpi is 6.25 device pixels per screen pixel: every bar and gap must still
    // be a whole multiple of one module width.
    barcode::Layout layout;
    const QImage image = renderBarcode(btCode128B, "Snap 1234", layout, 600);
    // Scans the pixel row 40 * 6.25 = 250, which crosses the bars.
    const std::vector<int> runs = blackRuns(image, int(40 * 6.25));
    ASSERT_FALSE(runs.empty());
    // The module width is 6.25 rounded down to 6 device pixels; fractional edges would give runs
    // that 6 does not divide.
    for (int run : runs)
        EXPECT_EQ(run % 6, 0) << run;
    const barcode::Symbol symbol = barcode::encode(btCode128B, "Snap 1234");
    int black = 0;
    for (char m : symbol.modules)
        black += m == '1';
    int drawn = 0;
    for (int run : runs)
        drawn += run;
    // The divisibility test alone would miss a lost or doubled bar; the total of black pixels
    // catches that.
    EXPECT_EQ(drawn, black * 6);
}

TEST(BarcodePainter, GeometryOnScreen)
{
    barcode::Layout layout;
    layout.esquerda = 10;
    layout.superior = 5;
    layout.altura = 40;
    layout.penWidth = 2;
    // At 96 dpi the scale is 1, so layout values are image pixels and a module is 2 pixels wide.
    const QImage image = renderBarcode(btCodeEAN13, "789001000001", layout, 96);
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };

    EXPECT_FALSE(dark(10, 4));
    EXPECT_TRUE(dark(10, 5)); // start guard: first module at Esquerda, top at Superior
    EXPECT_TRUE(dark(11, 39));
    EXPECT_FALSE(dark(9, 20));
    // Row 51 is 40 + 12 - 1: Altura is a bottom edge counted from the top of the drawing, not a
    // height added to Superior.
    EXPECT_TRUE(dark(10, 51)); // guards reach 12 pixels below Altura
    EXPECT_FALSE(dark(10, 52));
    // The first data bar (digit 8 of set A starts "0" then bars) stops at Altura.
    int x = 10 + 3 * 2;
    // The first data module is light and covers x = 16 and 17, so the search stops at 18.
    while (!dark(x, 20))
        ++x;
    EXPECT_FALSE(dark(x, 45));
    // Right margin: the background is white, the last guard ends at 10 + 95*2.
    EXPECT_TRUE(dark(10 + 94 * 2 + 1, 20));
    EXPECT_FALSE(dark(10 + 95 * 2, 20));
}

TEST(BarcodePainter, LegendFollowsItsAnchors)
{
    barcode::Layout layout;
    layout.legenda = true;
    layout.legendaPos = 2;
    layout.legendaFont.setPixelSize(11);
    // Reports whether a dark pixel lies in the rectangle; x2 and y2 are exclusive.
    const auto inkIn = [](const QImage& image, int x1, int x2, int y1, int y2) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // EAN-13: the leading digit stands left of the start guard.
    const QImage ean = renderBarcode(btCodeEAN13, "789001000001", layout, 96);
    // The range has to end before the start guard, because guards also reach 12 pixels below
    // Altura and would count as ink.
    EXPECT_TRUE(inkIn(ean, 2, 10, layout.altura, layout.altura + 12));
    // Interleaved 2 of 5: at Esquerda + 1 on screen, at LegendaPos in reports.
    layout.esquerda = 30;
    // With Esquerda at 30 and LegendaPos at 2 the two anchors lie far enough apart to tell which
    // one was used.
    const QImage screen = renderBarcode(btCode2e5I, "123456", layout, 96, barcode::Target::Screen);
    const QImage report = renderBarcode(btCode2e5I, "123456", layout, 96, barcode::Target::Report);
    EXPECT_FALSE(inkIn(screen, 0, 30, layout.altura, layout.altura + 12));
    EXPECT_TRUE(inkIn(report, 2, 30, layout.altura, layout.altura + 12));
    // No legend: nothing below the bars.
    layout.legenda = false;
    const QImage bare = renderBarcode(btCode2e5I, "123456", layout, 96);
    EXPECT_FALSE(inkIn(bare, 0, bare.width(), layout.altura, bare.height()));
}

TEST(BarcodePainter, CutAt2000Pixels)
{
    barcode::Layout layout;
    const barcode::Symbol symbol = barcode::encode(btCode128B, QString(200, u'M'));
    // 200 characters give 11 * 202 + 13 = 2235 modules, enough to pass the limit.
    ASSERT_GT(barcode::symbolWidth(symbol, layout), 2000);
    QImage image(2400, 80, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        barcode::paint(painter, QRectF(image.rect()), symbol, layout, barcode::Target::Report);
    }
    const QRgb gray = QColor(Qt::gray).rgb();
    // Any colour but the gray fill proves that painting reached this pixel, whether it is a bar or
    // white background. Column 1999 is the last one painted and 2000 the first left alone.
    EXPECT_NE(image.pixel(1999, 20), gray);
    EXPECT_NE(image.pixel(1999, 79), gray);
    EXPECT_EQ(image.pixel(2000, 20), gray);
}

TEST(TVrkDBBarcode, DefaultsTipoRuleAndWidth)
{
    TVrkDBBarcode field;
    EXPECT_EQ(field.Tipo(), btCode128A);
    EXPECT_EQ(field.Esquerda(), 10);
    EXPECT_EQ(field.Superior(), 10);
    EXPECT_EQ(field.Altura(), 60);
    EXPECT_FALSE(field.Legenda());
    EXPECT_EQ(field.LegendaPos(), 11);
    EXPECT_EQ(field.Pen().width(), 1);
    EXPECT_EQ(field.size(), QSize(260, 75));
    EXPECT_EQ(field.Texto().size(), 12);
    {
        // The first drawing narrows the control to the sample's symbol:
        // start, 12 characters and check of 11 modules, the stop of 13.
        TVrkDBBarcode shown;
        // A separate control is shown, so the size checks on field see it before any drawing.
        shown.show();
        EXPECT_EQ(shown.size(), QSize(10 + 14 * 11 + 13 + 10, 75));
    }

    field.setEsquerda(7);
    field.setTipo(btCodeEAN13);
    // setTipo overwrites LegendaPos: 2 for EAN-13, the current Esquerda for Code 39.
    EXPECT_EQ(field.LegendaPos(), 2);
    field.setTipo(btCode39);
    EXPECT_EQ(field.LegendaPos(), 7);

    field.setTipo(btCodeEAN13);
    QPen pen(Qt::red);
    pen.setWidth(2);
    field.setPen(pen);
    // 95 modules of 2 pixels plus Esquerda on both sides make 204. This field is never shown, so
    // the setters alone must update the width.
    EXPECT_EQ(field.width(), 190 + 2 * 7);
    EXPECT_EQ(field.Pen().color(), QColor(Qt::red)); // a copy: the field keeps its own pen
}

TEST(TVrkDBBarcode, PaintsItsTextAndFollowsChanges)
{
    TVrkDBBarcode field;
    field.setTipo(btCodeEAN13);
    field.setEsquerda(12);
    field.setSuperior(1);
    field.setAltura(50);
    field.setTexto("789001000001");
    // grab() draws the widget without showing it.
    const QImage first = field.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(first.width(), 12 + 95 + 12);
    EXPECT_EQ(decodeBarcode(first, btCodeEAN13), "7890010000014");

    // All 13 digits are given with a correct check digit, so the scan returns the same text.
    field.setTexto("7890011234562");
    const QImage second = field.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(decodeBarcode(second, btCodeEAN13), "7890011234562");
}

TEST(TVrkDBBarcode, FollowsItsFieldAsTheDataSetScrolls)
{
    db::ClientDataSet produtos;
    produtos.fieldDefs().add("COD_PROD", db::FieldType::Integer);
    produtos.fieldDefs().add("CODBARRA_PROD", db::FieldType::VarChar, 20);
    produtos.createDataSet();
    for (const auto& [code, barra] : {std::pair{1, "7890010000014"}, {2, "7890011234562"}}) {
        produtos.append();
        produtos.fieldByName("COD_PROD")->setAsInteger(code);
        produtos.fieldByName("CODBARRA_PROD")->setAsString(barra);
        produtos.post();
    }
    ui::DataSource source(&produtos);

    // Declared after the source and the data set, the control is destroyed before them and does
    // not outlive what it is bound to.
    TVrkDBBarcode field;
    field.setTipo(btCodeEAN13);
    field.setDataField("CODBARRA_PROD");
    field.setDataSource(&source);
    produtos.first();
    EXPECT_EQ(field.Texto(), "7890010000014");
    const auto scanned = [&] {
        return decodeBarcode(field.grab().toImage().convertToFormat(QImage::Format_Grayscale8), btCodeEAN13);
    };
    EXPECT_EQ(scanned(), "7890010000014");

    produtos.next();
    EXPECT_EQ(field.Texto(), "7890011234562");
    EXPECT_EQ(scanned(), "7890011234562");

    // A value typed into the record shows at once.
    produtos.edit();
    // The text changes while the record is still being edited, before any post. Twelve digits are
    // stored, and the scan adds the check digit 8.
    produtos.fieldByName("CODBARRA_PROD")->setAsString("789001000003");
    EXPECT_EQ(field.Texto(), "789001000003");
    EXPECT_EQ(scanned(), "7890010000038");
}
