#pragma once
// Loads the rows of a workbook's first sheet into an empty table, all rows in
// one transaction: either every row is stored or none is.

#include "tools/import_layouts.h"

#include <QString>
#include <functional>

namespace db {
class Connection;
class Value;
} // namespace db
namespace sheet {
class Workbook;
}

namespace tools {

// "Importar" takes only names of spreadsheet files.
bool hasSpreadsheetExtension(const QString& path);

// The layout's refusal text when its table holds a row, else empty.
QString refuseNonEmptyTable(db::Connection& connection, const ImportLayout& layout);

// Empty when the sheet's last used cell lies in the layout's column.
QString refuseColumnCount(const sheet::Workbook& book, const ImportLayout& layout);

// The value of one cell as the layout's conversion says; throws
// std::runtime_error (Portuguese text) when the cell cannot be converted.
db::Value convertCell(const sheet::Workbook& book, int row, const ImportColumn& column);

struct ImportResult {
    bool ok = false;
    int rows = 0; // data rows stored
    QString message; // what the window shows
};

// progress(row, lastRow) after each stored row. The generator of the table
// is moved past the highest key stored.
ImportResult importRows(db::Connection& connection, const ImportLayout& layout, const sheet::Workbook& book,
                        const std::function<void(int row, int lastRow)>& progress = {});

} // namespace tools
