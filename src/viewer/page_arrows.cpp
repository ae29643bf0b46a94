/*
 * Paints the page-button arrows as 16 by 16 pictures from a right-pointing path and packs an
 * enabled and a disabled one into an icon. The colours are read from the palette when the icon is
 * made, so a later palette change needs a new icon.
 */
#include "viewer/page_arrows.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace viewer {

namespace {

QPixmap arrowPicture(PageArrow arrow, const QColor& color)
{
    constexpr int kSide = 16;
    // Drawn pointing right; the backward arrows are mirrored.
    QPainterPath shape;
    shape.addPolygon(QPolygonF({QPointF(2, 3), QPointF(7, 8), QPointF(2, 13)}));
    shape.addPolygon(QPolygonF({QPointF(7, 3), QPointF(12, 8), QPointF(7, 13)}));
    if (arrow == PageArrow::First || arrow == PageArrow::Last)
        shape.addRect(QRectF(12, 3, 2, 10));
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Mirroring maps x to 16 - x: the tip at 12 lands on 4, the bar from 12 to 14 on 2 to 4.
    if (arrow == PageArrow::First || arrow == PageArrow::Previous)
        painter.setTransform(QTransform(-1, 0, 0, 1, kSide, 0));
    painter.fillPath(shape, color);
    return picture;
}

} // namespace

QIcon pageArrowIcon(PageArrow arrow, const QPalette& palette)
{
    QIcon icon(arrowPicture(arrow, palette.color(QPalette::Active, QPalette::ButtonText)));
    icon.addPixmap(arrowPicture(arrow, palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
    return icon;
}

} // namespace viewer
