#pragma once
// What the register windows need around them, through the shell's doors: the
// report print path on the report printer, the spreadsheet export, the main
// window and the shop's name.

#include <QString>

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Report;
}
namespace ui {
class DBGrid;
}
class QWidget;

namespace registers {

// The report goes to the print dialog on the report printer of the settings.
void imprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo);
// The grid's rows to exportados/<caption>.xlsx, then opened; the file written
// (empty when nothing was).
QString exportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo);
// The main window (the owner of the windows kept for the run); null before it exists.
QWidget* mainWindow();
// The shop name heading the reports (the company's trade name, as the main
// window shows it).
QString nomeEmpresa();

} // namespace registers
