// The grid's lines. The table view strokes each line with a 1-pixel pen,
// which the raster engine draws pixel by pixel (some 50,000 instructions a
// line, twenty lines a paint of a full grid). A solid, unscaled, unsmoothed
// 1-pixel line is a 1-pixel-wide rectangle: when that is what would be
// drawn, the view paints its cells with its lines stroked by no pen (the
// cells keep their place beside the lines) and the same lines are filled
// afterwards, at the view's positions and extents, clipped alike. Cells never
// paint over a line's pixels, so filling the lines after all cells rather
// than after each dirty rectangle's cells leaves the same pixels. Any other
// look is left to the view.

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/ui/db_grid.h"

namespace ui {

namespace {

bool isWhole(qreal value)
{
    return value == std::round(value);
}

// Sets the view's grid style inside a paint without the repaint the setter
// asks of the viewport, which would paint the grid again and again. The
// viewport's updates are held only around the setter, as they were found.
void setGridStyleQuietly(QTableView& view, Qt::PenStyle style)
{
    QWidget* pixels = view.viewport();
    const bool held = pixels->testAttribute(Qt::WA_UpdatesDisabled);
    pixels->setAttribute(Qt::WA_UpdatesDisabled, true);
    view.setGridStyle(style);
    pixels->setAttribute(Qt::WA_UpdatesDisabled, held);
}

} // namespace

void DBGrid::paintEvent(QPaintEvent* event)
{
    const std::optional<QColor> colour = plainGridLineColour();
    if (!colour) {
        QTableView::paintEvent(event);
        return;
    }
    setGridStyleQuietly(*this, Qt::NoPen);
    QTableView::paintEvent(event);
    setGridStyleQuietly(*this, Qt::SolidLine);
    fillGridLines(event->region(), *colour);
}

std::optional<QColor> DBGrid::plainGridLineColour()
{
    // A drop indicator is drawn over the lines: left to Qt while dragging.
    if (!showGrid() || gridStyle() != Qt::SolidLine || !itemDelegate() || state() == DraggingState)
        return std::nullopt;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle* look = style();
    if (look->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this))
        return std::nullopt;
    const QColor colour = QColor::fromRgba(QRgb(look->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    if (colour.alpha() != 255)
        return std::nullopt;
    // The painter the view will get: rendered scaled, turned, smoothed or
    // blended, a line is no longer one row of whole pixels.
    QPainter probe(viewport());
    const QTransform onDevice = probe.deviceTransform();
    if (onDevice.type() > QTransform::TxTranslate || !isWhole(onDevice.dx()) || !isWhole(onDevice.dy())
        || probe.testRenderHint(QPainter::Antialiasing) || probe.opacity() != 1.0
        || probe.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    return colour;
}

void DBGrid::fillGridLines(const QRegion& region, const QColor& colour)
{
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    if (columns->count() == 0 || rows->count() == 0)
        return;
    const bool rightToLeft = isRightToLeft();
    // The last pixels the rows and columns reach in the viewport.
    const int rowsEnd = rows->length() - rows->offset() - 1;
    const int columnsLength = columns->length() - columns->offset();
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), rowsEnd));
        if (rightToLeft)
            area.setLeft(std::max(area.left(), viewport()->width() - columnsLength));
        else
            area.setRight(std::min(area.right(), columnsLength - 1));
        if (!area.isValid())
            continue;
        int first = rows->visualIndexAt(area.top());
        int last = rows->visualIndexAt(area.bottom());
        if (last < 0)
            last = rows->count() - 1;
        if (first < 0 || first > last)
            continue;
        for (int visual = first; visual <= last; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(area.left(), rowViewportPosition(row) + rowHeight(row) - 1, area.width(), 1, colour);
        }
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left < 0)
            left = 0;
        if (right < 0)
            right = columns->count() - 1;
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(x, area.top(), 1, area.height(), colour);
        }
    }
}

} // namespace ui
