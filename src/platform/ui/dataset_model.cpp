/*
 * Presents a dataset's rows and chosen columns to Qt's item views and writes edited cells back.
 * The dataset's signals become the model's insert, remove, change and reset notices, while rows_
 * keeps the count the views have been told. A view column goes through visible_ to an index in
 * columns_, or in autoColumns_ when no columns were given. A cell is read in two steps: readCell
 * collects its field, stored value and style, then roleOf answers each role from them.
 */
#include "platform/ui/dataset_model.h"

#include <algorithm>
#include <exception>

#include "platform/db/field.h"
#include "platform/ui/field_format.h"

namespace ui {

QVariant CellContext::value(const QString& fieldName) const
{
    // A styler may ask for a field the dataset lacks and simply gets an invalid value.
    db::Field* f = dataSet_.findField(fieldName);
    if (!f || row_ < 0 || row_ >= dataSet_.rowCount())
        return {};
    return dataSet_.valueAt(row_, f->index());
}

QString CellContext::text(const QString& fieldName) const
{
    db::Field* f = dataSet_.findField(fieldName);
    if (!f || row_ < 0 || row_ >= dataSet_.rowCount())
        return {};
    return dataSet_.displayTextAt(row_, f->index());
}

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(db::ClientDataSet* dataSet)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataSet_ = dataSet;
    if (dataSet) {
        // When destroyed is emitted the QPointer already reads null, so resync then leaves the
        // views with no rows.
        connections_ << connect(dataSet, &db::ClientDataSet::dataReset, this, &DataSetModel::resync)
                     << connect(dataSet, &db::ClientDataSet::rowsInserted, this, &DataSetModel::onRowsInserted)
                     << connect(dataSet, &db::ClientDataSet::rowsRemoved, this, &DataSetModel::onRowsRemoved)
                     << connect(dataSet, &db::ClientDataSet::rowChanged, this,
                                [this](int row) {
                                    // Checked against rows_ and not the dataset's count, because
                                    // the views must not hear of a row before its insertion was
                                    // announced.
                                    if (row >= 0 && row < rows_)
                                        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                                })
                     << connect(dataSet, &db::ClientDataSet::fieldChanged, this,
                                [this] {
                                    const int row = dataSet_->currentRow();
                                    if (row >= 0 && row < rows_)
                                        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                                })
                     << connect(dataSet, &QObject::destroyed, this, &DataSetModel::resync);
    }
    resync();
}

void DataSetModel::setColumns(const std::vector<GridColumn>& columns)
{
    if (columns == columns_)
        return; // a search sets the same columns each time: no new layout
    columns_ = columns;
    resync();
}

void DataSetModel::columnsChanged()
{
    resync();
}

void DataSetModel::setStyler(CellStyler styler)
{
    styler_ = std::move(styler);
    // A styler changes how cells look but not the layout, so a repaint is enough and the views
    // keep their selection and scroll position.
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

// Rebuilds the column map and row count inside one model reset. A missing or closed dataset gives
// zero rows, but columns set by the caller stay, so their headings remain.
void DataSetModel::resync()
{
    beginResetModel();
    const bool active = dataSet_ && dataSet_->isActive();
    autoColumns_.clear();
    if (active && columns_.empty()) {
        for (int i = 0; i < dataSet_->fieldCount(); ++i) {
            db::Field* f = dataSet_->field(i);
            if (!f->isVisible())
                continue;
            GridColumn c;
            c.field = f->name();
            autoColumns_.push_back(c);
        }
    }
    const auto& in_use = columns_.empty() ? autoColumns_ : columns_;
    visible_.clear();
    // With three columns and the second hidden, visible_ becomes {0, 2}, so view column 1 is
    // column 2 of those in use.
    for (size_t i = 0; i < in_use.size(); ++i)
        if (in_use[i].visible)
            visible_.push_back(int(i));
    rows_ = active ? dataSet_->rowCount() : 0;
    endResetModel();
}

void DataSetModel::onRowsInserted(int first, int last)
{
    // The insert is announced as such only when the counts then agree: with 50 rows known and rows
    // 50 to 59 added, the dataset must hold 60. Otherwise, as when several changes came before the
    // signal, a full reset brings the views back in step.
    if (!dataSet_ || first < 0 || last < first || first > rows_ || rows_ + (last - first + 1) != dataSet_->rowCount()) {
        resync();
        return;
    }
    beginInsertRows({}, first, last);
    rows_ += last - first + 1;
    endInsertRows();
}

void DataSetModel::onRowsRemoved(int first, int last)
{
    // The dataset has already dropped the rows by now: with 60 known and rows 10 to 11 removed, it
    // must hold 58, or the model is reset.
    if (!dataSet_ || first < 0 || last < first || last >= rows_ || rows_ - (last - first + 1) != dataSet_->rowCount()) {
        resync();
        return;
    }
    beginRemoveRows({}, first, last);
    rows_ -= last - first + 1;
    endRemoveRows();
}

int DataSetModel::visibleColumnIndex(int viewColumn) const
{
    return viewColumn >= 0 && viewColumn < int(visible_.size()) ? visible_[size_t(viewColumn)] : -1;
}

int DataSetModel::viewColumnOf(const QString& fieldName) const
{
    const auto& in_use = columns_.empty() ? autoColumns_ : columns_;
    for (size_t v = 0; v < visible_.size(); ++v)
        if (in_use[size_t(visible_[v])].field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(v);
    return -1;
}

// The pointer goes into the column vectors, so it must not be kept across a change of columns or a
// resync, which rebuilds autoColumns_.
const GridColumn* DataSetModel::columnAt(int viewColumn) const
{
    const int i = visibleColumnIndex(viewColumn);
    if (i < 0)
        return nullptr;
    return columns_.empty() ? &autoColumns_[size_t(i)] : &columns_[size_t(i)];
}

db::Field* DataSetModel::fieldOf(const GridColumn& column) const
{
    if (!dataSet_ || !dataSet_->isActive() || column.field.isEmpty())
        return nullptr;
    return dataSet_->findField(column.field);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(visible_.size());
}

// Lives for a single data or multiData call, since column points into the model's own vectors.
struct DataSetModel::Cell {
    const GridColumn* column = nullptr;
    db::Field* field = nullptr;
    QVariant stored;
    CellStyle style;
};

// The edit value and the check mark come from the field alone, so the styler need not run when
// only those are asked for.
static bool isStyledRole(int role)
{
    return role != Qt::EditRole && role != Qt::CheckStateRole;
}

bool DataSetModel::readCell(const QModelIndex& index, bool styled, Cell& cell) const
{
    cell.column = columnAt(index.column());
    // The row is tested against the dataset's own count, which may have shrunk before the views
    // were told. An invalid index has column -1 and stops here too, with a null column.
    if (!cell.column || !dataSet_ || index.row() >= dataSet_->rowCount())
        return false;
    cell.field = fieldOf(*cell.column);
    if (cell.field)
        cell.stored = dataSet_->storedValueAt(index.row(), cell.field->index());
    // The styler gets the index among the columns in use, not the view's, so hiding a column does
    // not shift the numbers it tests.
    if (styler_ && styled)
        styler_(CellContext(*dataSet_, index.row(), visibleColumnIndex(index.column()), *cell.column), cell.style);
    return true;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    Cell cell;
    return readCell(index, isStyledRole(role), cell) ? roleOf(cell, role) : QVariant();
}

void DataSetModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    const bool styled = std::any_of(roleDataSpan.begin(), roleDataSpan.end(),
                                    [](const QModelRoleData& d) { return isStyledRole(d.role()); });
    Cell cell;
    const bool read = readCell(index, styled, cell);
    // Each role is written even when the cell could not be read, because the caller may reuse the
    // span and would otherwise keep another cell's values.
    for (QModelRoleData& d : roleDataSpan)
        d.setData(read ? roleOf(cell, d.role()) : QVariant());
}

QVariant DataSetModel::roleOf(const Cell& cell, int role) const
{
    const GridColumn* c = cell.column;
    db::Field* f = cell.field;
    const QVariant& stored = cell.stored;
    const CellStyle& style = cell.style;
    switch (role) {
    case Qt::DisplayRole:
        // The styler's text comes first, so it also shows in CheckBox and Icon columns and in
        // those without a field, which have no text of their own.
        if (style.text)
            return *style.text;
        if (!f || c->kind != GridColumn::Text)
            return {};
        return formatStored(*f, stored, c->displayFormat);
    case Qt::EditRole:
        return f && !stored.isNull() ? f->fromStorage(stored) : QVariant();
    case Qt::CheckStateRole:
        if (c->kind != GridColumn::CheckBox || !f)
            return {};
        // The display text is compared, trimmed and without regard to case: with checkedValue "S",
        // a field showing " s " is checked, and one that does not match is unchecked.
        return f->displayTextOf(stored).trimmed().compare(c->checkedValue, Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                                     : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (c->alignment)
            return QVariant::fromValue(c->alignment);
        return QVariant::fromValue(
            Qt::Alignment((f && isNumericField(*f) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return style.background ? QVariant(*style.background) : QVariant();
    case Qt::ForegroundRole:
        return style.foreground ? QVariant(*style.foreground) : QVariant();
    case Qt::FontRole:
        return style.font ? QVariant(*style.font) : QVariant();
    case Qt::DecorationRole:
        return style.icon.isNull() ? QVariant() : QVariant(style.icon);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        const GridColumn* c = columnAt(section);
        return c && c->titleFont ? QVariant(*c->titleFont) : QVariant();
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn* c = columnAt(section);
    if (!c)
        return {};
    if (!c->title.isEmpty())
        return c->title;
    // fieldOf gives null while the dataset is closed, so an untitled column is then headed by its
    // bare field name.
    db::Field* f = fieldOf(*c);
    return f ? f->displayLabel() : c->field;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!editable_)
        return flags; // asked for every cell painted and every move: no field looked up by name
    const GridColumn* c = columnAt(index.column());
    db::Field* f = c ? fieldOf(*c) : nullptr;
    // A non-null f implies an open dataset, so dataSet_ needs no check here. CheckBox columns
    // become checkable but not editable, which keeps a text editor from opening over the mark.
    if (c && f && !c->readOnly && !f->isReadOnly() && !dataSet_->isReadOnly() && f->kind() != db::FieldKind::Calculated)
        flags |= c->kind == GridColumn::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const GridColumn* c = columnAt(index.column());
    db::Field* f = c ? fieldOf(*c) : nullptr;
    // Views ask flags before editing, but code can call setData directly, so the same rules are
    // applied again.
    if (!f || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    try {
        // The field's setters name no row and write to the current one, so the edited row must be
        // current first. Record numbers start at 1: row 4 is record 5.
        if (dataSet_->currentRow() != index.row())
            dataSet_->setRecNo(index.row() + 1);
        const auto s = dataSet_->state();
        if (s != db::DataSetState::Edit && s != db::DataSetState::Insert)
            dataSet_->edit();
        if (role == Qt::CheckStateRole)
            f->setAsString(value.toInt() == Qt::Checked ? c->checkedValue : c->uncheckedValue);
        else if (role == Qt::EditRole)
            f->setValue(value);
        else
            return false;
    } catch (const std::exception&) {
        // Exceptions must not travel through Qt's event handling, so a refused move, edit or value
        // is reported as false.
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataSet_ && dataSet_->isActive() && dataSet_->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    dataSet_->fetchMore();
    // In case the dataset said nothing about the rows it added.
    const int now = dataSet_->rowCount();
    // If the dataset did announce the rows, onRowsInserted has already raised rows_ and nothing is
    // left to do. If not, going from 50 to 80 announces rows 50 to 79.
    if (now > rows_) {
        beginInsertRows({}, rows_, now - 1);
        rows_ = now;
        endInsertRows();
    }
}

} // namespace ui
