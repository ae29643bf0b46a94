#pragma once
// A big .xlsx written as a stream (the sheet's XML made while libzip
// compresses it), so a workbook of hundreds of thousands of rows costs no
// memory to make: products, 30 columns, inline texts.

#include <QString>

namespace bench {

// Writes rows data rows after a title row; throws std::runtime_error.
void writeProductSheet(const QString& path, int rows);

// The text of one cell, as the sheet holds it (for the bare side).
QString productText(int row, int column);
double productNumber(int row, int column);
bool isTextColumn(int column);

} // namespace bench
