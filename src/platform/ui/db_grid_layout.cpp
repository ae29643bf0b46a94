// The grid's layout when rows come and go. A table view lays out its margins,
// both headers and both scroll bars again for every row inserted (measuring
// the scroll bars about ten times a pass), and the scroll area lays itself out
// once more after each change of a bar's range. A grid that gains a row per
// scan would pay all of that per scan: when nothing but the rows changed
// since the last whole pass, only the vertical bar and the rows' offset are
// brought up to date, as the whole pass would leave them.
//
// The table view also paints its whole viewport after each such pass. Rows
// appended below the others change no other row's pixels: then only the new
// rows are painted, and following onto them repaints the row left and
// scrolls by whole rows as Qt does (moving the pixels, painting the strip
// uncovered). Anything else that lays the rows out (rows removed or moved,
// a reset, a sort, a new font) keeps the whole paint.

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "platform/ui/db_grid.h"
#include "platform/ui/view_activation.h"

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
    const std::optional<int> appended = std::exchange(appendedFrom_, std::nullopt);
    if (!std::exchange(rowsChanged_, false) && appended && layOutAppendedRows(*appended))
        return;
    QTableView::doItemsLayout(); // asks for the whole viewport to be painted
    const QWidget* view = viewport();
    wholeViewDue_ = view->isVisible() && view->updatesEnabled();
}

// What else but rows appended made the grid lay its rows out again.
void DBGrid::watchRowsAppended()
{
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (last != model_->rowCount() - 1)
            rowsChanged_ = true;
        else if (!appendedFrom_)
            appendedFrom_ = first;
    });
    const auto changed = [this] { rowsChanged_ = true; };
    connect(model_, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model_, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model_, &QAbstractItemModel::columnsInserted, this, changed);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(model_, &QAbstractItemModel::columnsMoved, this, changed);
    connect(model_, &QAbstractItemModel::layoutChanged, this, changed);
    connect(model_, &QAbstractItemModel::modelReset, this, changed);
}

void DBGrid::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
        rowsChanged_ = true; // every row laid out and painted again
        break;
    default:
        break;
    }
    QTableView::changeEvent(event);
}

// Rows appended below the others leave every other row's pixels as they
// were: only theirs are painted (the follow onto them repaints the row left
// and scrolls by whole rows as Qt does). Anything that may move or cover
// other rows takes Qt's whole layout and paint.
bool DBGrid::layOutAppendedRows(int first)
{
    const QHeaderView* rows = verticalHeader();
    QWidget* view = viewport();
    const int last = model_->rowCount() - 1;
    if (first > last || !isVisible() || !view->updatesEnabled() || !rows->updatesEnabled()
        || !view->children().isEmpty() || rows->hiddenSectionCount() != 0 || rows->sectionsMoved() || isSortingEnabled()
        || QAccessible::isActive() || model_->canFetchMore(QModelIndex()) || rowsOnlyLayoutInputs() != laidOut_
        || !laidOut_)
        return false;
    for (int row = first; row <= last; ++row)
        for (int column = 0; column < model_->columnCount(); ++column)
            if (rowSpan(row, column) != 1 || columnSpan(row, column) != 1)
                return false;
    const int offset = rows->offset();
    layOutRowsOnly(); // what updateGeometries does with the inputs unchanged
    showOrHideBarsNow();
    // The bar at its end kept the last row flush with the bottom; the layout
    // puts the rows' offset back on a whole row. When the follow laid the
    // rows out, it moves the offset on at once: the offset stays where the
    // pixels are until then, so that they are copied once.
    if (const int dy = offset - rows->offset(); dy && following_) {
        verticalHeader()->setOffset(offset);
        offsetBehind_ = true;
    } else if (dy) {
        view->scroll(0, dy);
    }
    const int top = rowViewportPosition(first);
    const int bottom = rowViewportPosition(last) + rowHeight(last);
    view->update(QRect(0, top, view->width(), bottom - top));
    rowsPaintedAlone_ = true;
    if (following_)
        followedStripFrom_ = first;
    return true;
}

bool DBGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint)
        wholeViewDue_ = rowsPaintedAlone_ = false;
    // Past the view's own repaint: the viewport still passes it on to its
    // children (an open editor) and repaints itself if its colours differ.
    if (activationLeavesLookAlone(*this, *event))
        return QAbstractScrollArea::viewportEvent(event);
    return QTableView::viewportEvent(event);
}

// Following a row after a whole layout scrolls by a row: the pixels moved
// would be painted over anyway, so only the offsets move then.
void DBGrid::scrollContentsBy(int dx, int dy)
{
    QWidget* view = viewport();
    if (!wholeViewDue_ && dx == 0 && view->children().isEmpty() && scrollColumnsOnly(dy))
        return;
    if (!wholeViewDue_ || !view->children().isEmpty()) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    view->setUpdatesEnabled(false);
    QTableView::scrollContentsBy(dx, dy);
    view->setUpdatesEnabled(true); // the whole viewport again
}

// Rows moved up or down move only the columns' pixels: right of the last
// column the grid is blank whatever rows it shows, and on a wide screen
// copying that too moved a third more memory on every scan that scrolls.
// The table view still does its bookkeeping; only its copy is narrowed.
bool DBGrid::scrollColumnsOnly(int dy)
{
    const QHeaderView* titles = horizontalHeader();
    QWidget* view = viewport();
    const int columnsEnd = titles->length() - titles->offset();
    if (dy == 0 || titles->isHidden() || layoutDirection() != Qt::LeftToRight || columnsEnd <= 0
        || columnsEnd >= view->width() || !view->updatesEnabled())
        return false;
    const int before = verticalHeader()->offset();
    view->setAttribute(Qt::WA_UpdatesDisabled, true); // the view's own copy of the whole width is skipped
    QTableView::scrollContentsBy(0, dy);
    view->setAttribute(Qt::WA_UpdatesDisabled, false);
    view->scroll(0, before - verticalHeader()->offset(), QRect(0, 0, columnsEnd, view->height()));
    return true;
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

// The rows' offset where the bar's value puts it, their pixels along.
void DBGrid::catchUpRowsOffset()
{
    offsetBehind_ = false;
    QHeaderView* rows = verticalHeader();
    const QScrollBar* bar = verticalScrollBar();
    const int offset = rows->offset();
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        rows->setOffsetToLastSection();
    else
        rows->setOffsetToSectionPosition(bar->value());
    if (const int dy = offset - rows->offset())
        viewport()->scroll(0, dy);
}

} // namespace ui
