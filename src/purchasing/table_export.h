#pragma once

#include <QString>

class QTableWidget;

namespace purchasing {

// The table's visible columns to exportados/<title>_<stamp>.xlsx, then opened.
// Returns the file written. Throws std::runtime_error when it cannot be written.
QString exportTable(const QTableWidget& table, const QString& title);

} // namespace purchasing
