#pragma once
// The column titles of a grid. A table view asks its header for its size on
// every layout, and Qt measures every title again after rows come in: a grid
// that gains a row per scan would shape all its titles per scan. This header
// keeps its measure until the titles, the columns, the font or the style
// change; after the model is reset (a new sale empties its items) the titles
// are compared with those measured, and the measure kept when they are the same.

#include <QHeaderView>
#include <QVariant>

namespace ui {

class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void forget() { measured_ = QSize(); }
    void recheck() { titlesMayDiffer_ = true; }
    // What the measure of the titles is taken from.
    QVariantList titles() const;

    mutable QSize measured_;
    mutable QVariantList measuredTitles_;
    mutable bool titlesMayDiffer_ = false;
};

} // namespace ui
