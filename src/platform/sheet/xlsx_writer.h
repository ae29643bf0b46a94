#pragma once
// Writes a one-sheet .xlsx workbook: typed cells addressed from 1 like the
// spreadsheet's own Cells(row, column), a title row, and column widths fitted
// to the longest text written into each column.

#include <QDate>
#include <QString>
#include <map>
#include <memory>

namespace sheet {

class XlsxWriter {
public:
    explicit XlsxWriter(const QString& path, const QString& sheetName = QStringLiteral("Plan1"));
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Document title (the workbook's caption, kept in its properties).
    void setTitle(const QString& title);

    void setNumber(int row, int column, double value);
    // A number shown with a spreadsheet number format ("00000", "#,##0.000").
    void setNumber(int row, int column, double value, const QString& numberFormat);
    // Money: a number shown with two decimals.
    void setCurrency(int row, int column, double value);
    void setText(int row, int column, const QString& value);
    void setDate(int row, int column, const QDate& value);
    void setBold(int row, int column, const QString& value);

    // Fixes the widths and writes the file. Throws std::runtime_error on failure.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    void noteWidth(int column, int chars);
};

} // namespace sheet
