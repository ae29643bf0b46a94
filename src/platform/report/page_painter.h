#pragma once
// Replays a prepared page on any QPainter: widget, QImage at any resolution,
// QPrinter, QPdfWriter, QPicture.

#include "platform/report/prepared_report.h"

#include <QImage>
#include <QPainter>

namespace report {

// Draws the page so that paper millimetre (x, y) lands on device point
// origin + (x, y) * dotsPerMm. The painter's own transform is kept; fonts are
// sized for the painter's device, so text has the same size everywhere.
// White paper is not painted: callers fill the background when they want it.
void paintPage(QPainter& painter, const PreparedPage& page, qreal dotsPerMm, QPointF origin = {});

// Draws the page to fill `target` (device coordinates), keeping proportions.
void paintPageInto(QPainter& painter, const PreparedPage& page, const QRectF& target);

// From here on the painter draws in device pixels, whatever its own transform
// and wherever on its window the widget it paints lies; returns what mapped
// the former coordinates to device pixels. Bar codes are drawn so, each
// module a whole number of pixels. Callers save and restore the painter.
QTransform drawInDevicePixels(QPainter& painter);

// The page as a picture at `dpi` on white paper.
QImage renderPage(const PreparedPage& page, qreal dpi, QImage::Format format = QImage::Format_RGB32);

} // namespace report
