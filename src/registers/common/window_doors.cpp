#include "registers/common/window_doors.h"

#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/company_data.h"
#include "shell/grid_export.h"
#include "shell/system_settings.h"
#include "shell/unt_form1.h"

#include <QLabel>

namespace registers {

void imprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo)
{
    bool isPosition = false;
    const int position = shell::settings().impr_relatorio.trimmed().toInt(&isPosition);
    relatorio->printSettings().printerIndex = isPosition ? position : -1;
    if (TForm1::printDialog())
        TForm1::printDialog()(std::move(relatorio), subtitulo);
}

QString exportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo)
{
    return shell::exportarExcel(grid, dados, titulo, nullptr, mainWindow());
}

QWidget* mainWindow()
{
    return Form1;
}

QString nomeEmpresa()
{
    if (Form1 && Form1->LBL_EMPRESA)
        return Form1->LBL_EMPRESA->text();
    return shell::company().nome_fant_emp;
}

} // namespace registers
