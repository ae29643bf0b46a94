/*
 * Sizes text in millimetres by asking Qt's font metrics on a fixed 720-dpi image and converting
 * the dots back through the helpers of units.h. textInkRect starts from measureText and moves the
 * measured box inside the run's rectangle.
 */
#include "platform/report/text_metrics.h"

#include "platform/report/units.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {
// One dot is 25.4 / 720, about 0.035 mm. The image, the wrap width and the results must all use
// this one value, or the sizes come out scaled.
constexpr qreal kMeasureDpi = 720;

const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}
} // namespace

QSizeF measureText(const FontSpec& font, const QString& text, qreal wrapWidthMm)
{
    const QFontMetricsF metrics(font.toQFont(), &measureDevice());
    QRectF bounds;
    if (wrapWidthMm > 0) {
        const QRectF area(0, 0, mmToDots(wrapWidthMm, kMeasureDpi), 1e9);
        bounds = metrics.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        bounds = metrics.boundingRect(QRectF(0, 0, 1e9, 1e9), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Empty text still takes the height of one line, so an empty run keeps its place.
    const qreal height = text.isEmpty() ? metrics.height() : bounds.height();
    return {dotsToMm(bounds.width(), kMeasureDpi), dotsToMm(height, kMeasureDpi)};
}

QRectF textInkRect(const TextRun& run)
{
    // A width of 0 turns wrapping off in measureText.
    const QSizeF size = measureText(run.font, run.text, run.wordWrap ? run.rect.width() : 0);
    QRectF ink(run.rect.topLeft(), size);
    if (run.alignment & Qt::AlignRight)
        ink.moveRight(run.rect.right());
    else if (run.alignment & Qt::AlignHCenter)
        ink.moveLeft(run.rect.center().x() - size.width() / 2);
    if (run.alignment & Qt::AlignBottom)
        ink.moveBottom(run.rect.bottom());
    else if (run.alignment & Qt::AlignVCenter)
        ink.moveTop(run.rect.center().y() - size.height() / 2);
    return run.clip ? ink.intersected(run.rect) : ink;
}

} // namespace report
