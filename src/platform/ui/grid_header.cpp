#include "platform/ui/grid_header.h"

#include <QEvent>

namespace ui {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
}

void GridHeader::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QHeaderView::setModel(model);
    forget();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { forget(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
}

QSize GridHeader::sizeHint() const
{
    if (!measured_.isValid())
        measured_ = QHeaderView::sizeHint();
    return measured_;
}

bool GridHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forget();
    return QHeaderView::viewportEvent(event);
}

void GridHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forget();
    QHeaderView::changeEvent(event);
}

} // namespace ui
