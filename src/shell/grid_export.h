#pragma once
// Writes the rows of a grid's dataset to a spreadsheet file: titles in row 1,
// one row per record from row 2, cells typed by the field (numbers as money,
// dates as "mm/dd/yyyy" text, everything else as its text).

#include "platform/ui/dataset_model.h"

#include <functional>
#include <vector>

namespace db { class ClientDataSet; }

namespace shell {

// progress(k) after the k-th record (1-based). The dataset is left after its
// last exported record. Throws std::runtime_error when the file cannot be written.
void exportGrid(const std::vector<ui::GridColumn>& columns, db::ClientDataSet& dataSet, const QString& path,
                const QString& title, const std::function<void(int done, int total)>& progress = {});

}  // namespace shell
