#pragma once
// Table model over a client dataset for grids. Rows come from the dataset's
// fetched rows; more are fetched only as the view scrolls to them.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/client_dataset.h"

namespace ui {

struct GridColumn {
    enum Kind { Text, CheckBox, Icon };

    QString field; // "" for a column that shows only what the styler gives
    QString title; // "" uses the field's display label
    QString displayFormat; // "" uses the field's own
    int width = -1; // pixels; -1 leaves the view's default
    Qt::Alignment alignment = {}; // {} : numbers right, others left
    bool visible = true;
    bool readOnly = false;
    Kind kind = Text;
    QString checkedValue = QStringLiteral("1"); // CheckBox columns
    QString uncheckedValue = QStringLiteral("0");
    std::optional<QFont> titleFont; // unset: the header's own
    QString sortField; // what a title click sorts by; "" : the column's field

    bool operator==(const GridColumn&) const = default;
};

// What a cell looks like; the grid's styler may change any part.
struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<QFont> font;
    QIcon icon; // Icon columns (and any cell that sets one)
    std::optional<QString> text; // replaces the shown text
};

// The row being drawn, read without moving the dataset.
class CellContext {
public:
    CellContext(const db::ClientDataSet& dataSet, int row, int column, const GridColumn& gridColumn)
        : dataSet_(dataSet), row_(row), column_(column), gridColumn_(gridColumn)
    {}
    int row() const { return row_; }
    int column() const { return column_; }
    const GridColumn& gridColumn() const { return gridColumn_; }
    bool isCurrentRow() const { return row_ == dataSet_.currentRow(); }
    QVariant value(const QString& fieldName) const; // plain value; invalid for null or unknown
    QString text(const QString& fieldName) const; // display text

private:
    const db::ClientDataSet& dataSet_;
    int row_;
    int column_;
    const GridColumn& gridColumn_;
};

using CellStyler = std::function<void(const CellContext&, CellStyle&)>;

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    db::ClientDataSet* dataSet() const { return dataSet_; }
    void setDataSet(db::ClientDataSet* dataSet);

    // No columns given: one per visible field of the dataset.
    void setColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_.at(size_t(index)); }
    void columnsChanged(); // after changing a column in place
    int visibleColumnIndex(int viewColumn) const; // -> index in columns()
    int viewColumnOf(const QString& fieldName) const; // -1 when not shown
    const GridColumn* columnAt(int viewColumn) const; // nullptr when none

    void setStyler(CellStyler styler);
    void setEditable(bool on) { editable_ = on; }
    bool isEditable() const { return editable_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Several roles of one cell with one run of the styler (a painted cell asks for seven).
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Cell; // what one cell's roles are read from
    bool readCell(const QModelIndex& index, bool styled, Cell& cell) const;
    QVariant roleOf(const Cell& cell, int role) const;
    db::Field* fieldOf(const GridColumn& column) const;
    void resync();
    void onRowsInserted(int first, int last);
    void onRowsRemoved(int first, int last);

    QPointer<db::ClientDataSet> dataSet_;
    QList<QMetaObject::Connection> connections_;
    std::vector<GridColumn> columns_;
    std::vector<GridColumn> autoColumns_;
    std::vector<int> visible_; // view column -> index in the columns in use
    CellStyler styler_;
    int rows_ = 0; // what the views were told
    bool editable_ = false;
};

} // namespace ui
