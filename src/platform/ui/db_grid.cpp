#include "platform/ui/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <exception>

#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/ui/data_source.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid_header.h"
#include "platform/ui/plain_cell_delegate.h"

namespace ui {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setModel(model_);
    setItemDelegate(new PlainCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::onTitleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit picked();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        followLater_ = false;
        applyColumnLook();
        followDataSet();
    });
    watchRowsAppended();
    // Moving onto a row just inserted lays every row out again at once: a
    // scan after scan would pay for it each time. The event loop lays them
    // out before painting anyway; the grid follows then. The follow is posted
    // to a plain object: through the grid it would walk every event handler
    // of the view first.
    QObject* const turn = new QObject(this);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this, turn] {
        if (followLater_)
            return;
        followLater_ = true;
        QMetaObject::invokeMethod(
            turn,
            [this] {
                if (!followLater_)
                    return;
                followLater_ = false;
                followDataSet();
            },
            Qt::QueuedConnection);
    });
}

db::ClientDataSet* DBGrid::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void DBGrid::setDataSource(DataSource* source)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << connect(source, &DataSource::dataSetChanged, this, [this] { model_->setDataSet(dataSet()); })
                     << connect(source, &DataSource::recordChanged, this, &DBGrid::followDataSet);
    }
    model_->setDataSet(dataSet());
}

void DBGrid::setColumns(const std::vector<GridColumn>& columns)
{
    model_->setColumns(columns);
}

void DBGrid::setColumnField(int column, const QString& field, const QString& title)
{
    GridColumn& c = model_->column(column);
    if (c.field == field && (title.isEmpty() || c.title == title))
        return; // laying the grid out again costs more than a search's first screen
    c.field = field;
    if (!title.isEmpty())
        c.title = title;
    model_->columnsChanged();
}

void DBGrid::setColumnVisible(int column, bool visible)
{
    model_->column(column).visible = visible;
    model_->columnsChanged();
}

void DBGrid::setColumnTitle(int column, const QString& title)
{
    model_->column(column).title = title;
    model_->columnsChanged();
}

void DBGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::setInlineEditing(bool on)
{
    model_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void DBGrid::applyColumnLook()
{
    const auto& cols = model_->columns();
    for (int v = 0; v < model_->columnCount(); ++v) {
        const int i = model_->visibleColumnIndex(v);
        if (i >= 0 && i < int(cols.size()) && cols[size_t(i)].width > 0)
            setColumnWidth(v, cols[size_t(i)].width);
    }
}

void DBGrid::followDataSet()
{
    db::ClientDataSet* ds = dataSet();
    if (!ds || !ds->isActive() || following_ || followLater_)
        return;
    const int row = ds->currentRow();
    if (row < 0 || row >= model_->rowCount())
        return;
    if (currentIndex().row() == row)
        return;
    following_ = true;
    followedStripFrom_.reset();
    // The rows' layout first, so that the move scrolls over the rows as they are now.
    executeDelayedItemsLayout();
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = model_->index(row, column);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    if (!moveCurrentQuietly(target, flags)) {
        selectionModel()->setCurrentIndex(target, flags);
        if (!hasAutoScroll() || !isVisible())
            scrollTo(target); // else the move scrolled to it already
    }
    if (offsetBehind_)
        catchUpRowsOffset();
    followedStripFrom_.reset();
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    db::ClientDataSet* ds = dataSet();
    if (following_ || !ds || !ds->isActive() || !current.isValid())
        return;
    if (ds->currentRow() == current.row())
        return;
    following_ = true;
    try {
        ds->setRecNo(current.row() + 1);
    } catch (const std::exception& e) {
        message(db::describeError(e), QString(), Icon::Error);
    }
    following_ = false;
    if (ds->currentRow() != current.row())
        followDataSet(); // the move was refused
}

// Every move of the current row offers it for editing; a grid that edits on
// no such move (nor on a click on the current cell) has nothing to do there.
bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == CurrentChanged && !(editTriggers() & (CurrentChanged | SelectedClicked))
        && !isPersistentEditorOpen(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        event->accept(); // no grid deletes a row by keyboard
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState
        && mods == Qt::NoModifier) {
        event->accept();
        if (currentIndex().isValid() && !event->isAutoRepeat())
            emit picked();
        return;
    }
    // Ctrl+End: the last row, fetched when not read yet, in the same column.
    if (event->key() == Qt::Key_End && mods == Qt::ControlModifier && state() != EditingState) {
        event->accept();
        if (db::ClientDataSet* ds = dataSet(); ds && ds->isActive())
            ds->fetchAll();
        if (const int last = model_->rowCount() - 1; last >= 0)
            setCurrentIndex(model_->index(last, std::max(currentIndex().column(), 0)));
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::pickOnlyRowOrFocus()
{
    db::ClientDataSet* rows = dataSet();
    if (!rows || !rows->isActive() || rows->isEmpty())
        return;
    // Two rows are enough to know it is not one: the rest stay unread.
    while (rows->rowCount() < 2 && rows->fetchMore()) {
    }
    if (rows->rowCount() == 1) {
        rows->first();
        emit picked();
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void DBGrid::onTitleClicked(int section)
{
    const int column = model_->visibleColumnIndex(section);
    if (column < 0)
        return;
    emit titleClicked(column);
    db::ClientDataSet* ds = dataSet();
    const GridColumn* c = model_->columnAt(section);
    const QString sortBy = !c ? QString() : c->sortField.isEmpty() ? c->field : c->sortField;
    if (!titleSort_ || !ds || !ds->isActive() || sortBy.isEmpty() || !ds->findField(sortBy))
        return;
    sortDescending_ = sortBy.compare(sortField_, Qt::CaseInsensitive) == 0 && !sortDescending_;
    sortField_ = sortBy;
    ds->setIndexFieldNames(sortBy, sortDescending_ ? sortBy : QString());
}

} // namespace ui
