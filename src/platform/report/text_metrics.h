#pragma once
// Text measurement in millimetres, independent of any screen.

#include "platform/report/prepared_report.h"

namespace report {

// Size of `text` in `font`; wrapped at wrapWidthMm when it is above 0.
QSizeF measureText(const FontSpec& font, const QString& text, qreal wrapWidthMm = 0);

} // namespace report
