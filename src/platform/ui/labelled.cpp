#include "platform/ui/labelled.h"

#include <QGridLayout>
#include <QLabel>

namespace ui {

void addLabelled(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span)
{
    addLabelled(grid, row, column, new QLabel(caption, field->parentWidget()), field, span);
}

void addLabelled(QGridLayout* grid, int row, int column, QWidget* caption, QWidget* field, int span)
{
    grid->addWidget(caption, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

} // namespace ui
