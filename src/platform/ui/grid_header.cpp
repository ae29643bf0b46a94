#include "platform/ui/grid_header.h"

#include "platform/ui/view_activation.h"

#include <QEvent>
#include <utility>

namespace ui {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { recheck(); });
}

void GridHeader::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QHeaderView::setModel(model);
    forget();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { recheck(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { recheck(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { recheck(); });
}

QVariantList GridHeader::titles() const
{
    QVariantList titles;
    const QAbstractItemModel* m = model();
    if (!m)
        return titles;
    const int roles[] = {Qt::DisplayRole, Qt::FontRole, Qt::DecorationRole, Qt::SizeHintRole, Qt::TextAlignmentRole};
    for (int section = 0; section < count(); ++section) {
        titles << isSectionHidden(section);
        for (const int role : roles)
            titles << m->headerData(section, orientation(), role);
    }
    return titles;
}

QSize GridHeader::sizeHint() const
{
    if (std::exchange(titlesMayDiffer_, false) && measured_.isValid() && titles() != measuredTitles_)
        measured_ = QSize();
    if (!measured_.isValid()) {
        measured_ = QHeaderView::sizeHint();
        measuredTitles_ = titles();
    }
    return measured_;
}

bool GridHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forget();
    if (activationLeavesLookAlone(*this, *event))
        return QAbstractScrollArea::viewportEvent(event);
    return QHeaderView::viewportEvent(event);
}

// Titles show the selection only when they highlight it; the item view's
// handler repainted every title a selected row spans, on each move of a grid
// that selects whole rows.
void GridHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (highlightSections())
        QHeaderView::selectionChanged(selected, deselected);
}

void GridHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forget();
    QHeaderView::changeEvent(event);
}

} // namespace ui
