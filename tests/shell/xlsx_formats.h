#pragma once
// Reads back the number format a written .xlsx gives one cell ("General" when
// none), to tell money from plain numbers and dates.

#include <QString>

QString xlsxCellFormat(const QString& path, const QString& cellReference);
