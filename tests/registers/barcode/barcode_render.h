#pragma once
// Renders bar codes to images and decodes them back for the tests.

#include "registers/barcode/barcode_painter.h"

#include <QImage>
#include <string>

namespace qn::test {

// The symbol painted with `layout` into a white 8-bit image at `dpi`; the image is
// a little wider than the symbol so the right quiet zone is never cut.
QImage renderBarcode(TBarCodeTipo tipo, const QString& texto, const barcode::Layout& layout, double dpi,
                     barcode::Target target = barcode::Target::Report);

// What ZXing reads in `image` as `tipo`'s symbology (empty when nothing is found).
std::string decodeBarcode(const QImage& image, TBarCodeTipo tipo);

// Black run lengths along row `y`.
std::vector<int> blackRuns(const QImage& image, int y);

} // namespace qn::test
