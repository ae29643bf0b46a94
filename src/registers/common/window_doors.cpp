/*
 * Thin forwarding layer that lets the register windows reach the shell's printing, export, main
 * window and company data without including the shell headers themselves.
 */
#include "registers/common/window_doors.h"

#include "platform/report/report.h"
#include "shell/company_data.h"
#include "shell/grid_export.h"
#include "shell/main_window_door.h"
#include "shell/print_door.h"

namespace registers {

void imprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo)
{
    // The printer is chosen while the report is still owned here; after the move the pointer is
    // null. The report must not be null.
    shell::usarImpressoraDeRelatorios(*relatorio);
    shell::imprimirRelatorio(std::move(relatorio), subtitulo);
}

QString exportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo)
{
    return shell::exportarExcel(grid, dados, titulo, nullptr, mainWindow());
}

QWidget* mainWindow()
{
    return shell::mainWindow();
}

QString nomeEmpresa()
{
    return shell::company().nome_fant_emp;
}

} // namespace registers
