/*
 * Turns a text into a bar code image and reads such images back, either through ZXing or as raw
 * bar widths. Rendering goes through the same encode and paint functions that the tests examine,
 * while decoding relies on an independent library. Both readers take one byte per pixel, which is
 * why the renderer ends by converting to 8-bit grayscale.
 */
#include "barcode_render.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>
#include <cmath>

namespace qn::test {

QImage renderBarcode(TBarCodeTipo tipo, const QString& texto, const barcode::Layout& layout, double dpi,
                     barcode::Target target)
{
    // Layout values are in 96 dpi screen pixels, so 600 dpi gives a factor of 6.25.
    const double k = dpi / 96.0;
    const barcode::Symbol symbol = barcode::encode(tipo, texto);
    const int width = int(std::ceil((barcode::symbolWidth(symbol, layout) + 20) * k));
    const int height = int(std::ceil((layout.altura + 30) * k));
    QImage image(width, height, QImage::Format_RGB32);
    // Qt::gray is lighter than the threshold of 128 in blackRuns, so parts the painter leaves
    // alone do not count as bars.
    image.fill(Qt::gray);
    {
        // The block ends the painter before the image is converted.
        QPainter painter(&image);
        barcode::paint(painter, QRectF(0, 0, width, height), symbol, layout, target, k);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

namespace {

ZXing::BarcodeFormat zxingFormat(TBarCodeTipo tipo)
{
    switch (tipo) {
    case btCode128A:
    case btCode128B:
    case btCode128C:
        return ZXing::BarcodeFormat::Code128;
    case btCode39:
        return ZXing::BarcodeFormat::Code39;
    case btCodeEAN13:
        return ZXing::BarcodeFormat::EAN13;
    case btCode2e5I:
        return ZXing::BarcodeFormat::ITF;
    case btCodeEAN8:
        return ZXing::BarcodeFormat::EAN8;
    case btCodeUPCA:
        return ZXing::BarcodeFormat::UPCA;
    }
    return ZXing::BarcodeFormat::None;
}

} // namespace

std::string decodeBarcode(const QImage& image, TBarCodeTipo tipo)
{
    // The view only points into the image, which must stay alive until the read is done. The row
    // stride is passed because QImage pads rows to 4 bytes: a width of 214 takes 216.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only the expected symbology, so an EAN-13 with a leading 0 is not read as UPC-A.
    hints.setFormats(zxingFormat(tipo));
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? result.text() : std::string();
}

std::vector<int> blackRuns(const QImage& image, int y)
{
    std::vector<int> runs;
    // The row must lie inside the image; nothing here checks it.
    const uchar* row = image.constScanLine(y);
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (row[x] < 128) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that touches the right edge has no light pixel after it to close it.
    if (run)
        runs.push_back(run);
    return runs;
}

} // namespace qn::test
