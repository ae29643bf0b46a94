// The grid's layout when rows come and go. A table view lays out its margins,
// both headers and both scroll bars again for every row inserted (measuring
// the scroll bars about ten times a pass), and the scroll area lays itself out
// once more after each change of a bar's range. A grid that gains a row per
// scan would pay all of that per scan: when nothing but the rows changed
// since the last whole pass, only the vertical bar and the rows' offset are
// brought up to date, as the whole pass would leave them.

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/ui/db_grid.h"

namespace ui {

void DBGrid::updateGeometries()
{
    if (const auto inputs = rowsOnlyLayoutInputs(); inputs && inputs == laidOut_) {
        layOutRowsOnly();
    } else {
        QTableView::updateGeometries();
        laidOut_ = rowsOnlyLayoutInputs();
    }
    showOrHideBarsNow();
}

// The scroll area shows or hides a bar a turn of the event loop after its
// range changed. A paint due before that turn (a scan changes labels around
// the grid too) draws the rows already scrolled over the place the bar is
// about to take, and the bar itself waits for yet another paint: the bar
// comes and goes in the same turn instead.
void DBGrid::showOrHideBarsNow()
{
    auto due = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        return policy == Qt::ScrollBarAsNeeded && (bar->minimum() < bar->maximum()) == bar->parentWidget()->isHidden();
    };
    if (!isVisible() || testAttribute(Qt::WA_WState_InPaintEvent)
        || viewport()->testAttribute(Qt::WA_WState_InPaintEvent)
        || !(due(verticalScrollBar(), verticalScrollBarPolicy())
             || due(horizontalScrollBar(), horizontalScrollBarPolicy())))
        return;
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void DBGrid::doItemsLayout()
{
    QTableView::doItemsLayout(); // asks for the whole viewport to be painted
    const QWidget* view = viewport();
    wholeViewDue_ = view->isVisible() && view->updatesEnabled();
}

bool DBGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint)
        wholeViewDue_ = false;
    return QTableView::viewportEvent(event);
}

// Following a row appended scrolls by a row after each layout: the pixels
// moved would be painted over anyway, so only the offsets move then.
void DBGrid::scrollContentsBy(int dx, int dy)
{
    QWidget* view = viewport();
    if (!wholeViewDue_ || !view->children().isEmpty()) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    view->setUpdatesEnabled(false);
    QTableView::scrollContentsBy(dx, dy);
    view->setUpdatesEnabled(true); // the whole viewport again
}

// Empty when the rows alone cannot be laid out: row numbers shown, the bar
// scrolled by pixels or always shown (the bars' own measures are asked then).
std::optional<DBGrid::LayoutInputs> DBGrid::rowsOnlyLayoutInputs() const
{
    const QHeaderView* titles = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    if (!rows->isHidden() || verticalScrollMode() != ScrollPerItem
        || horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        return std::nullopt;
    LayoutInputs in;
    in.size = size();
    in.viewport = viewport()->geometry();
    in.margins = viewportMargins();
    in.frame = frameWidth();
    if (!titles->isHidden())
        in.titlesHeight = std::clamp(titles->sizeHint().height(), titles->minimumHeight(), titles->maximumHeight());
    in.columns = titles->count();
    in.hiddenColumns = titles->hiddenSectionCount();
    in.columnsLength = titles->length();
    // As the table view measures: the whole area when everything fits in it
    // without bars, else what the viewport has now.
    const int frames = 2 * in.frame;
    const QSize whole = in.size
        - QSize(frames + in.margins.left() + in.margins.right(), frames + in.margins.top() + in.margins.bottom());
    in.rowsArea = whole.width() >= in.columnsLength && whole.height() >= rows->length() ? whole : in.viewport.size();
    in.direction = layoutDirection();
    in.horizontalMode = horizontalScrollMode();
    in.horizontalPolicy = horizontalScrollBarPolicy();
    in.verticalPolicy = verticalScrollBarPolicy();
    return in;
}

// How many rows from the last fit in height (at least one), counted as the
// table view counts them for its bar and its scroll to a row.
int DBGrid::rowsFittingAtEnd(int height) const
{
    const QHeaderView* rows = verticalHeader();
    const int count = rows->count();
    if (count > 0 && rows->hiddenSectionCount() == 0 && !rows->sectionsMoved()) {
        // Rows mostly keep the default height: a guess checked at its two ends
        // spares walking every row in view.
        const int length = rows->length();
        const int guess = std::clamp(height / std::max(rows->defaultSectionSize(), 1), 1, count);
        const int first = count - guess;
        if (length - rows->sectionPosition(first) <= height
            && (first == 0 || length - rows->sectionPosition(first - 1) > height))
            return guess;
    }
    int inView = 0;
    for (int used = 0, row = count - 1; row >= 0; --row) {
        const int logical = rows->logicalIndex(row);
        if (rows->isSectionHidden(logical))
            continue;
        used += rows->sectionSize(logical);
        if (used > height)
            break;
        ++inView;
    }
    return std::max(inView, 1);
}

void DBGrid::layOutRowsOnly()
{
    QHeaderView* rows = verticalHeader();
    QScrollBar* bar = verticalScrollBar();
    const int inView = rowsFittingAtEnd(laidOut_->rowsArea.height());
    const int shown = rows->count() - rows->hiddenSectionCount();
    const int maximum = std::max(shown - inView, 0);
    {
        // The range's signal only makes the scroll area lay itself out again
        // to show or hide the bar: kept quiet while the bar stays as it is
        // and its value needs no move.
        const bool sameBar = bar->minimum() == 0 && (bar->maximum() > 0) == (maximum > 0) && bar->value() <= maximum;
        const QSignalBlocker quiet(sameBar ? bar : nullptr);
        bar->setRange(0, maximum);
    }
    bar->setPageStep(inView);
    bar->setSingleStep(1);
    if (inView >= shown)
        rows->setOffset(0);
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        rows->setOffsetToLastSection();
    else
        rows->setOffsetToSectionPosition(bar->value());
    // What the item view adds: editors placed, more rows fetched later (a
    // timer, pointless when there is nothing to fetch) and the size hint
    // (only followed when the view adjusts to its contents).
    if (model_->canFetchMore(QModelIndex()) || sizeAdjustPolicy() != AdjustIgnored)
        QAbstractItemView::updateGeometries();
    else
        updateEditorGeometries();
}

} // namespace ui
