#pragma once
// The column titles of a grid. A table view asks its header for its size on
// every layout, and Qt measures every title again after rows come in: a grid
// that gains a row per scan would shape all its titles per scan. This header
// keeps its measure until the titles, the columns, the font or the style
// change.

#include <QHeaderView>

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

private:
    void forget() { measured_ = QSize(); }

    mutable QSize measured_;
};

} // namespace ui
