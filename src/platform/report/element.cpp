/*
 * Holds the defaults of printed elements: a height equal to the designed one, and a box of
 * background and frame lines that a subclass can emit through renderBox().
 */
#include "platform/report/element.h"

namespace report {

Element::Element(QString name) : name_(std::move(name)) {}
Element::~Element() = default;

qreal Element::contentHeight(const RenderContext&) const
{
    return geometry_.height();
}

void Element::renderBox(RenderContext& context, const QRectF& rect) const
{
    // The background goes out before the frame lines, so that it does not cover them where
    // primitives are drawn in order.
    if (background_.isValid() && background_.alpha() > 0)
        context.out->push_back(RectRun{rect, ShapeStyle{0, Qt::black, Qt::SolidLine, background_}});
    if (!frame_.any())
        return;
    auto line = [&](QPointF a, QPointF b) {
        context.out->push_back(LineRun{QLineF(a, b), frame_.width, frame_.color, frame_.style});
    };
    if (frame_.top)
        line(rect.topLeft(), rect.topRight());
    if (frame_.bottom)
        line(rect.bottomLeft(), rect.bottomRight());
    if (frame_.left)
        line(rect.topLeft(), rect.bottomLeft());
    if (frame_.right)
        line(rect.topRight(), rect.bottomRight());
}

} // namespace report
