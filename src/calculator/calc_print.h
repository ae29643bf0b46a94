#pragma once
// Printing of the tape and of the naming table in printer coordinates. With
// no printer on the machine the page goes into a PDF file under
// <program folder>/spool/ (the shared printing helper decides).

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "calculator/naming_table.h"

class QPrinter;

namespace calc {

// The default printer, or a PDF printer writing into the spool folder
// (spoolFile then names the file).
std::unique_ptr<QPrinter> defaultPrinter(const QString& documentName, QString* spoolFile = nullptr);

// Both return false when the printer could not be opened (an output error).
bool printTape(QPrinter& printer, const QStringList& lines);
bool printTable(QPrinter& printer, const QString& title, const std::vector<NamingTable::Row>& rows);

// A tape line right-aligned to 20 characters (a longer one whole).
QString tapePrintLine(const QString& line);

} // namespace calc
