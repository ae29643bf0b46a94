#pragma once
// Export of the naming table: plain text (".txt") or rich text (".DOC",
// written as RTF) in the program folder.

#include <vector>

#include <QString>
#include <QStringList>

#include "calculator/naming_table.h"

namespace calc {

enum class ExportKind { Word, Texto };

// The three head lines under the title.
QStringList exportHead(ExportKind kind);
// One line of a table row: name to 26 columns, value, operator.
QString exportRowLine(const NamingTable::Row& row);

// The file for a typed name: program folder + plain name + ".txt" / ".DOC".
// Empty when the typed name leaves no usable file name.
QString exportFilePath(const QString& folder, const QString& typedName, ExportKind kind);

// Writes title, a line with one blank, the head and the rows; replaces an
// existing file. Throws std::runtime_error when the file cannot be written.
void writeExport(const QString& path, ExportKind kind, const QString& title, const std::vector<NamingTable::Row>& rows);

} // namespace calc
