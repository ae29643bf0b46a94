#pragma once
// Writes the rows of a grid's dataset to a spreadsheet file: titles in row 1,
// one row per record from row 2, only the columns the grid shows. Cells are
// typed by the field: dates as date cells (dd/mm/yyyy), money as money,
// quantities and other numbers as numbers, everything else as its text.

#include "platform/ui/dataset_model.h"

#include <functional>
#include <vector>

namespace db {
class ClientDataSet;
class Field;
} // namespace db
namespace ui {
class DBGrid;
}
class QWidget;

namespace shell {

// How a column's values go into the sheet.
enum class CellKind { Text, Date, Money, Number };
struct CellType {
    CellKind kind = CellKind::Text;
    QString numberFormat; // Number cells: the spreadsheet format, "" for general
};
CellType cellTypeOf(const db::Field& field, const QString& columnFormat);

// progress(k) after the k-th record (1-based). The dataset is left after its
// last exported record. Throws std::runtime_error when the file cannot be written.
void exportGrid(const std::vector<ui::GridColumn>& columns, db::ClientDataSet& dataSet, const QString& path,
                const QString& title, const std::function<void(int done, int total)>& progress = {});

// What every "Exportar para o Excel" does around the writing: the file
// exportados/<title>_<stamp>.xlsx in the program folder is written by
// write(path) (which throws on failure); the operator is told where it went,
// or why nothing was written, and the file is opened. Returns the file
// written (empty when nothing was).
QString exportarPlanilha(const QString& titulo, const std::function<void(const QString& path)>& write);

// "Exportar para o Excel" for any window: the grid's rows into
// exportados/<caption>.xlsx in the program folder, with its progress window
// and messages; the file is then opened. Returns the file written (empty when
// nothing was).
QString exportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo,
                      db::ClientDataSet* dados2 = nullptr, QWidget* parent = nullptr);

} // namespace shell
