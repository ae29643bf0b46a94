// The grid following its dataset onto another row while the whole viewport
// is to be painted anyway (the rows were laid out and painted whole), or
// only the rows appended are (then the row left and the row reached too).
// Through the selection model's signals the move would repaint the old and
// new cells (or rows) and the titles region by region, and ask for a scroll
// even when the row is in view; the paint that is due draws the cells from
// the selection as it now stands.

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/ui/db_grid.h"

namespace ui {

bool DBGrid::moveCurrentQuietly(const QModelIndex& target, QItemSelectionModel::SelectionFlags flags)
{
    const QModelIndex previous = currentIndex();
    if (!(wholeViewDue_ || rowsPaintedAlone_) || !isVisible() || state() != NoState || !previous.isValid()
        || previous.column() != target.column() || (editTriggers() & (CurrentChanged | SelectedClicked))
        || !viewport()->children().isEmpty() || horizontalHeader()->highlightSections() || !verticalHeader()->isHidden()
        || QAccessible::isActive() || model_->canFetchMore(QModelIndex()))
        return false;
    {
        const QSignalBlocker quiet(selectionModel());
        selectionModel()->setCurrentIndex(target, flags);
    }
    if (!wholeViewDue_) {
        // Only the new rows are to be painted: the row left and the row
        // reached too (unless among the rows this follow laid out), before
        // any scroll moves them.
        QWidget* view = viewport();
        for (const int row : {previous.row(), target.row()})
            if (!followedStripFrom_ || row < *followedStripFrom_)
                view->update(QRect(0, rowViewportPosition(row), view->width(), rowHeight(row)));
    }
    // What the view does on a move of the current cell, but repainting.
    setAttribute(Qt::WA_InputMethodEnabled, bool(target.flags() & Qt::ItemIsEditable));
    if (!scrollDownToLastRow(target) && !viewport()->rect().contains(visualRect(target)))
        scrollTo(target);
    return true;
}

bool DBGrid::scrollDownToLastRow(const QModelIndex& target)
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* titles = horizontalHeader();
    const int row = target.row();
    const int column = target.column();
    if (verticalScrollMode() != ScrollPerItem || row != model_->rowCount() - 1 || rows->hiddenSectionCount() != 0
        || rows->sectionsMoved() || rowSpan(row, column) != 1 || columnSpan(row, column) != 1)
        return false;
    // Below the view and no taller than it; the column in view, so that
    // nothing moves sideways.
    const int height = viewport()->height();
    const int top = rows->sectionViewportPosition(row);
    const int left = titles->sectionPosition(column) - titles->offset();
    if (top < 0 || top + rows->sectionSize(row) <= height || rows->sectionSize(row) > height || left < 0
        || left + titles->sectionSize(column) > viewport()->width())
        return false;
    verticalScrollBar()->setValue(rows->count() - rowsFittingAtEnd(height));
    return true;
}

} // namespace ui
