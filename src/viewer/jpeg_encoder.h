#pragma once
// Baseline (not progressive) JPEG encoding through libjpeg.

#include <QByteArray>
#include <QImage>

namespace viewer {

// Any image format; it is encoded as 8-bit RGB. Throws std::runtime_error
// when libjpeg fails.
QByteArray encodeJpeg(const QImage& image, int quality = 90);

} // namespace viewer
