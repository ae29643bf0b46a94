/*
 * Decides from the painter's engine, transform, opacity and blending together; one miss is enough
 * for false.
 */
#include "platform/ui/exact_copy.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

bool integral(qreal value)
{
    // 3.0 and -2.0 pass, 3.5 does not.
    return value == std::floor(value);
}

} // namespace

bool copiesExactly(const QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    // The null test comes first because type() is called through that pointer.
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && transform.type() <= QTransform::TxTranslate && integral(transform.dx()) && integral(transform.dy())
        && painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace ui
