#pragma once
// Data grid over a data source: columns with title, field, format, width,
// alignment and visibility; styled cells; whole-row selection; title-click
// sort; a pick on Enter or double-click; optional inline editing. Ctrl+Del is
// swallowed, so no grid deletes a row by keyboard; Ctrl+End reaches the last
// row, fetching those not read yet. The grid's current row and the dataset's
// current record follow each other (after rows came in, on the next turn of
// the event loop, with the layout the new rows need).

#include <QPointer>
#include <QTableView>
#include <optional>

#include "platform/ui/data_source.h"
#include "platform/ui/dataset_model.h"

namespace ui {

class DataSource;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    db::ClientDataSet* dataSet() const;

    void setColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    // Shows another field in a column (title kept unless a new one is given).
    void setColumnField(int column, const QString& field, const QString& title = QString());
    void setColumnVisible(int column, bool visible);
    void setColumnTitle(int column, const QString& title);

    void setCellStyler(CellStyler styler) { model_->setStyler(std::move(styler)); }
    void setRowSelect(bool on);
    void setInlineEditing(bool on);
    // Clicking a title sorts the dataset by that column's field (again: descending).
    void setTitleSort(bool on) { titleSort_ = on; }

    DataSetModel* dataModel() const { return model_; }

    // Enter in a search text: one row found is picked, several move the
    // focus here to choose among them, none leaves the focus where it is.
    void pickOnlyRowOrFocus();

    void doItemsLayout() override;
    using QTableView::edit;

signals:
    void picked(); // Enter or double-click on a row (the dataset is on it)
    void titleClicked(int column); // index into columns()

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool scrollColumnsOnly(int dy); // false: nothing done, scroll as usual
    // What a whole layout pass of the grid depends on, but its rows.
    struct LayoutInputs {
        QSize size;
        QRect viewport;
        QMargins margins;
        int frame = 0;
        int titlesHeight = -1; // -1: titles hidden
        int columns = 0;
        int hiddenColumns = 0;
        int columnsLength = 0;
        QSize rowsArea; // what the rows are measured against
        Qt::LayoutDirection direction = Qt::LeftToRight;
        ScrollMode horizontalMode = ScrollPerItem;
        Qt::ScrollBarPolicy horizontalPolicy = Qt::ScrollBarAsNeeded;
        Qt::ScrollBarPolicy verticalPolicy = Qt::ScrollBarAsNeeded;
        bool operator==(const LayoutInputs&) const = default;
    };
    std::optional<LayoutInputs> rowsOnlyLayoutInputs() const;
    void layOutRowsOnly();
    int rowsFittingAtEnd(int height) const;

    void applyColumnLook();
    void followDataSet();
    // Moves the current cell without the selection model's signals, when the
    // whole viewport is to be painted and nothing else needs the view's
    // reaction (an editor, the titles, accessibility); false otherwise.
    bool moveCurrentQuietly(const QModelIndex& target, QItemSelectionModel::SelectionFlags flags);
    // Scrolls the last row, below the view, into it by whole rows, where it
    // ends as scrollTo would leave it; false when not that plain case.
    bool scrollDownToLastRow(const QModelIndex& target);
    void onTitleClicked(int section);
    // The grid lines' colour when they are solid 1-pixel lines on pixels
    // unscaled and unturned, which are filled as rectangles; none otherwise.
    std::optional<QColor> plainGridLineColour();
    void fillGridLines(const QRegion& region, const QColor& colour);

    DataSetModel* model_;
    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    bool titleSort_ = true;
    bool following_ = false;
    bool followLater_ = false; // rows came in: the row is followed on the next turn of the event loop
    QString sortField_;
    bool sortDescending_ = false;
    std::optional<LayoutInputs> laidOut_; // inputs of the last whole layout pass
    bool wholeViewDue_ = false; // the whole viewport is to be painted anew

    void showOrHideBarsNow();
    // Rows appended since the last layout, and nothing else changed: only
    // they are laid out and painted (false when that cannot be told).
    void watchRowsAppended();
    bool layOutAppendedRows(int first);
    std::optional<int> appendedFrom_; // first row appended since the last layout
    bool rowsChanged_ = false; // rows or columns changed otherwise since the last layout
    bool rowsPaintedAlone_ = false; // only the rows appended are to be painted
    bool offsetBehind_ = false; // the rows' offset kept where their pixels are, for the follow
    void catchUpRowsOffset();
    std::optional<int> followedStripFrom_; // first row of the strip the running follow laid out and is to paint
};

} // namespace ui
