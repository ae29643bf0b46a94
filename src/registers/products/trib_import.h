#pragma once
// Import of tax codes from a spreadsheet: rows 2 to the last used row of the
// first sheet; column 1 the code (a number, written with at least two
// digits), column 2 the description. Each row is inserted on its own.

#include <QString>

#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}
namespace sheet {
class Workbook;
}

namespace trib {

// The row that could not be imported (spreadsheet row number).
class ImportError : public std::runtime_error {
public:
    ImportError(int row, const std::string& what) : std::runtime_error(what), row(row) {}
    int row;
};

// Inserts the workbook's rows as codes of the given kind; progress(done, lastRow)
// after each row. Returns the number of rows inserted. Rows inserted before a
// failing row stay. Throws ImportError.
int importCodes(db::Connection& connection, const sheet::Workbook& book, const QString& kind,
                const std::function<void(int done, int lastRow)>& progress = {});

// The code as the import writes it: "05" for 5, "5102" for 5102; empty when
// the cell holds no number.
QString codeText(const QVariant& cell);

} // namespace trib
