#pragma once
// Writes a small .xlsx for an import test: a title row over `columns`
// columns, then the rows (a QVariant per cell; invalid = empty cell,
// QDate = a date cell, double = a number, QString = a text).

#include "platform/sheet/xlsx_writer.h"

#include <QDate>
#include <QVariant>
#include <vector>

namespace qn::test {

inline void writeSheet(const QString& path, int columns, const std::vector<std::vector<QVariant>>& rows)
{
    sheet::XlsxWriter writer(path);
    for (int c = 1; c <= columns; ++c)
        writer.setText(1, c, QStringLiteral("COLUNA %1").arg(c));
    int r = 2;
    for (const auto& row : rows) {
        int c = 1;
        for (const QVariant& value : row) {
            if (value.typeId() == QMetaType::QDate)
                writer.setDate(r, c, value.toDate());
            else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
                writer.setNumber(r, c, value.toDouble());
            else if (value.isValid())
                writer.setText(r, c, value.toString());
            ++c;
        }
        ++r;
    }
    writer.close();
}

} // namespace qn::test
