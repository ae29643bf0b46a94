#pragma once
// Text measurement in millimetres, independent of any screen.

#include "platform/report/prepared_report.h"

namespace report {

// Size of `text` in `font`; wrapped at wrapWidthMm when it is above 0.
QSizeF measureText(const FontSpec& font, const QString& text, qreal wrapWidthMm = 0);

// Where a text run's letters land on the page: its measured text placed in
// its rectangle by the run's alignment (running out of it when wider), cut
// to the rectangle when the run clips. For layout checks.
QRectF textInkRect(const TextRun& run);

} // namespace report
