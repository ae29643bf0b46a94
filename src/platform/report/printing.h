#pragma once
// Printing prepared reports: by printer name, by position in the system's
// printer list, or on the default printer; with copies; no dialog.
//
// A machine without printers (CI) prints into a PDF file in the spool
// folder <program folder>/spool, named <job>-<yyyyMMdd-hhmmss-zzz>.pdf, so
// that every print path runs for real. The result tells which file.

#include "platform/report/prepared_report.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

namespace report {

struct PrintResult {
    bool ok = false;
    QString printerName; // the printer used; empty when spooled
    QString spoolFile; // the PDF written when no printer exists
    QString error; // why it failed
};

// Names of the system's printers, in the order positions refer to.
QStringList availablePrinters();
bool hasPrinters();

// The spool folder (created on demand). Overridable for tests.
QString spoolFolder();
void setSpoolFolder(const QString& folder); // empty: back to <program folder>/spool

// A printer for the settings: the named one, the one at printerIndex, or
// the default. Null with an error when a name or position does not exist.
// With no printer at all: a PDF printer writing into the spool folder.
std::unique_ptr<QPrinter> makePrinter(const PrintSettings& settings, QString* error = nullptr,
                                      QString* spoolFile = nullptr);

// Prints pages fromPage..toPage (1-based, 0 = to the end) `copies` times in one job.
PrintResult printReport(const PreparedReport& report, const PrintSettings& settings, int fromPage = 1, int toPage = 0);
inline PrintResult printReport(const PreparedReport& report)
{
    return printReport(report, report.printSettings);
}

// What the operator reads after a job went to the spool folder (Portuguese;
// Repvisor words its own).
QString spooledText(const QString& spoolFile);
// Tells the operator, once for the job, where a spooled document went; does
// nothing for a job that reached a printer or failed.
void tellSpooled(const PrintResult& result, const QString& title);

// Writes the pages to a PDF file (vector, text kept as text).
bool exportPdf(const PreparedReport& report, const QString& path, QString* error = nullptr);

// The printer-setup dialog for the settings (printer, copies); true when the
// operator accepted and the settings changed to the choice. Without printers
// it sets up the spool's PDF printer (the copies; the file stays the spool's).
// Shown through ui::showModal, so tests answer it with the dialog responder.
bool printerSetup(PrintSettings& settings, QWidget* parent = nullptr);

} // namespace report
