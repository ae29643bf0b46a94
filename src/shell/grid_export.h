#pragma once
// Writes the rows of a grid's dataset to a spreadsheet file: titles in row 1,
// one row per record from row 2, only the columns the grid shows. Cells are
// typed by the field: dates as date cells (dd/mm/yyyy), money as money,
// quantities and other numbers as numbers, everything else as its text.

#include "platform/ui/dataset_model.h"

#include <functional>
#include <vector>

namespace db { class ClientDataSet; class Field; }

namespace shell {

// How a column's values go into the sheet.
enum class CellKind { Text, Date, Money, Number };
struct CellType {
    CellKind kind = CellKind::Text;
    QString numberFormat;  // Number cells: the spreadsheet format, "" for general
};
CellType cellTypeOf(const db::Field& field, const QString& columnFormat);

// progress(k) after the k-th record (1-based). The dataset is left after its
// last exported record. Throws std::runtime_error when the file cannot be written.
void exportGrid(const std::vector<ui::GridColumn>& columns, db::ClientDataSet& dataSet, const QString& path,
                const QString& title, const std::function<void(int done, int total)>& progress = {});

}  // namespace shell
