#pragma once
// A grid's cells as painted by its own delegate, against Qt's
// QStyledItemDelegate painting the same view.

#include <QImage>

class QAbstractItemView;

namespace qn::test {

struct CellsAgainstQt {
    int differingPixels = 0;
    int plainCells = 0; // cells the grid's delegate painted without Qt
    QImage ours;
    QImage qts;
};

CellsAgainstQt paintCellsAgainstQt(QAbstractItemView& view);

} // namespace qn::test
