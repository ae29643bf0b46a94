#include "support/cells_as_qt.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "platform/ui/plain_cell_delegate.h"

namespace qn::test {

CellsAgainstQt paintCellsAgainstQt(QAbstractItemView& view)
{
    CellsAgainstQt result;
    auto* ours = qobject_cast<ui::PlainCellDelegate*>(view.itemDelegate());
    const int before = ours ? ours->plainCellsPainted() : 0;
    result.ours = view.viewport()->grab().toImage();
    result.plainCells = ours ? ours->plainCellsPainted() - before : 0;

    QAbstractItemDelegate* kept = view.itemDelegate();
    QStyledItemDelegate qt;
    view.setItemDelegate(&qt);
    result.qts = view.viewport()->grab().toImage();
    view.setItemDelegate(kept);

    if (result.ours.size() != result.qts.size()) {
        result.differingPixels = -1;
        return result;
    }
    const QImage a = result.ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = result.qts.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            result.differingPixels += a.pixel(x, y) != b.pixel(x, y);
    return result;
}

} // namespace qn::test
