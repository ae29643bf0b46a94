#pragma once
// The print path of every report. The print dialog lives above the shell
// (src/reports), so src/app puts it here at start-up; tests put their own to
// take the reports. Windows print through here, never through the main window.

#include <QString>

#include <functional>
#include <memory>

namespace report {
class Report;
}

namespace shell {

using PrintDialog = std::function<void(std::unique_ptr<report::Report> report, const QString& subtitle)>;
PrintDialog& printDialog();

// The report goes to the print dialog, which takes it for good; with none set
// it is dropped.
void imprimirRelatorio(std::unique_ptr<report::Report> report, const QString& subtitle);

// The report printer of the settings: a position in the printer list; blank
// or not a number, the default printer.
void usarImpressoraDeRelatorios(report::Report& report);
// The same for another printer setting (booklets: impr_carne).
void usarImpressora(report::Report& report, const QString& posicao);

} // namespace shell
