#pragma once
// Loads the rows of a workbook's first sheet into an empty table, all rows in
// one transaction: either every row is stored or none is.

#include "tools/import_layouts.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
class Value;
} // namespace db
namespace sheet {
class RowReader;
struct SheetRow;
} // namespace sheet

namespace tools {

// "Importar" takes only names of spreadsheet files.
bool hasSpreadsheetExtension(const QString& path);

// The layout's refusal text when its table holds a row, else empty.
QString refuseNonEmptyTable(db::Connection& connection, const ImportLayout& layout);

// The first rows of a sheet, read before anything is written: the layout is
// judged from them, and the import goes on from them.
struct SheetStart {
    std::vector<sheet::SheetRow> rows; // in sheet order, the title row included
    int lastColumn = 0; // the last column holding a value among them
};
inline constexpr int kLayoutRows = 100;
// Throws sheet::OpenError on a damaged file.
SheetStart readSheetStart(sheet::RowReader& rows, int count = kLayoutRows);

// Empty when the last used column is the layout's column count.
QString refuseColumnCount(int lastColumn, const ImportLayout& layout);

// The value of one cell of the row as the layout's conversion says; throws
// std::runtime_error (Portuguese text) when the cell cannot be converted.
db::Value convertCell(const sheet::SheetRow& row, const ImportColumn& column);

struct ImportResult {
    bool ok = false;
    bool cancelled = false;
    int rows = 0; // data rows stored
    QString message; // what the window shows
};

struct ImportProgress {
    int row = 0; // the sheet row just stored
    int lastRow = 0; // the last row the file declares; 0 when unknown
    double fraction = 0; // of the file read, 0 to 1
};

// Reads on from start through rows, storing each data row (from row 2 on)
// as it comes, so memory stays at one row whatever the sheet's size. A row
// reaching past the layout's columns stops the import. progress runs after
// each stored row; when it returns false the import is cancelled. Any
// failure or a cancel writes nothing. The generator of the table is moved
// past the highest key stored.
ImportResult importRows(db::Connection& connection, const ImportLayout& layout, SheetStart& start,
                        sheet::RowReader& rows, const std::function<bool(const ImportProgress&)>& progress = {});

} // namespace tools
