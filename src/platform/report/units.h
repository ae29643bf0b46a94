#pragma once
// Every length of the report layer, in the layout model and in prepared
// pages alike, is a qreal in millimetres. Font sizes are in points.
// Positions that designers give in 96-dpi pixels go through fromPx().

#include <QRectF>

namespace report {

constexpr qreal kMmPerInch = 25.4;
constexpr qreal kMmPerPoint = kMmPerInch / 72.0;
constexpr qreal kDesignDpi = 96.0;

// 96-dpi pixels to millimetres.
constexpr qreal fromPx(qreal pixels96)
{
    return pixels96 * kMmPerInch / kDesignDpi;
}
inline QRectF rectFromPx(qreal left, qreal top, qreal width, qreal height)
{
    return QRectF(fromPx(left), fromPx(top), fromPx(width), fromPx(height));
}

// Millimetres to device dots at a given resolution, and back.
constexpr qreal mmToDots(qreal mm, qreal dpi)
{
    return mm * dpi / kMmPerInch;
}
constexpr qreal dotsToMm(qreal dots, qreal dpi)
{
    return dots * kMmPerInch / dpi;
}

// A hairline of one 96-dpi pixel: the default pen of frames and shapes.
constexpr qreal kHairline = kMmPerInch / kDesignDpi;

} // namespace report
