#pragma once
// A field with its caption in a grid: the caption in the cell given, the
// field in the cells to its right, as the register windows lay out their fields.

#include <QString>

class QGridLayout;
class QWidget;

namespace ui {

// The caption label takes the field's parent.
void addLabelled(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span = 1);
void addLabelled(QGridLayout* grid, int row, int column, QWidget* caption, QWidget* field, int span = 1);

} // namespace ui
