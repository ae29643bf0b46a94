#pragma once
// Page pictures for the exports: a page drawn on white at the screen's
// resolution (the size in pixels a page has on this screen), and the
// reduction to 8 bits per pixel.

#include "platform/report/prepared_report.h"

#include <QImage>

namespace viewer {

// Logical dots per inch of the primary screen (96 without a screen).
qreal screenDpiX();
qreal screenDpiY();

// The page on white, 24 bits per pixel, at the screen's resolution.
QImage pageBitmap(const report::PreparedPage& page);

// Palette reduction to 8 bits per pixel (Qt's standard conversion).
QImage toEightBits(const QImage& image);

} // namespace viewer
