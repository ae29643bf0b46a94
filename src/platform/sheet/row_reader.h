#pragma once
// The first sheet of a workbook read row by row, holding no more than the
// row at hand: .xlsx from its zip as a stream, the older .xls in a child
// process (sheet/xls_child) so that a damaged file can never corrupt the
// program. Damage shows as OpenError, with the same message as Workbook's.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace sheet {

struct SheetRow {
    int number = 0; // 1-based
    std::vector<QVariant> cells; // cells[c - 1]: double, QString, QDate, QDateTime, bool; invalid when empty
    // The column of the last cell holding a value; 0 for a row of blanks.
    int lastColumn() const;
};

class RowReader {
public:
    virtual ~RowReader() = default;
    // Chooses the reader by the file's content; throws OpenError.
    static std::unique_ptr<RowReader> open(const QString& path);

    // The next row holding at least one cell, in sheet order; false at the
    // end of the sheet. Throws OpenError when the file turns out damaged.
    virtual bool next(SheetRow& row) = 0;
    // The last row the file says it has (its dimension), 0 when it says none.
    // Known once the first row was read; only a hint, never trusted for reading.
    virtual int declaredLastRow() const = 0;
    // How much of the sheet was read, from 0 to 1.
    virtual double progress() const = 0;
};

namespace detail {
std::unique_ptr<RowReader> openXlsx(const QString& path);
std::unique_ptr<RowReader> openXls(const QString& path);
// Throws OpenError: "O arquivo não é uma planilha válida ou está danificado (why)."
[[noreturn]] void damaged(const QString& why);
} // namespace detail

} // namespace sheet
