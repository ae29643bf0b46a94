/*
 * Carries print, export and company-name requests from the register windows to the shell. Export
 * and the company name go through the main form while one exists, and otherwise use a local export
 * and the stored company data. Printing and opening the exported file depend on callbacks that
 * TForm1 may or may not hold, so each is tested before the call.
 */
#include "registers/window_doors.h"

#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/grid_export.h"
#include "shell/system_settings.h"
#include "shell/unt_form1.h"

#include <QDateTime>
#include <QLabel>

namespace registers {

void imprimirRelatorio(std::unique_ptr<report::Report> relatorio, const QString& subtitulo)
{
    bool isPosition = false;
    const int position = shell::settings().impr_relatorio.trimmed().toInt(&isPosition);
    // " 2 " selects position 2; blank or non-numeric text gives -1.
    relatorio->printSettings().printerIndex = isPosition ? position : -1;
    // Ownership passes to the callback. With none installed, the report is freed on return and
    // nothing is printed.
    if (TForm1::printDialog())
        TForm1::printDialog()(std::move(relatorio), subtitulo);
}

QString exportarExcel(ui::DBGrid& grid, db::ClientDataSet& dados, const QString& titulo)
{
    if (Form1)
        return Form1->ExportarExcel(grid, dados, titulo);
    if (!dados.isActive()) {
        ui::showMessage(QStringLiteral("Falha. Não houve comunicação com a Tabela de Dados para Exportação"));
        return QString();
    }
    QString name = base::plainFileName(titulo);
    // A title can be left empty by the file-name conversion, and the path still needs a stem
    // before the time stamp.
    if (name.isEmpty())
        name = QStringLiteral("Planilha");
    const QString path = base::ensureFolder(QStringLiteral("exportados")) + u'/' + name
                         + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss"))
                         + QStringLiteral(".xlsx");
    {
        // The inner block ends the wait cursor before the file is opened.
        ui::WaitCursor wait;
        shell::exportGrid(grid.columns(), dados, path, titulo);
    }
    if (TForm1::desktopOpener())
        TForm1::desktopOpener()(path);
    return path;
}

QWidget* mainWindow() { return Form1; }

QString nomeEmpresa()
{
    if (Form1 && Form1->LBL_EMPRESA)
        return Form1->LBL_EMPRESA->text();
    return shell::company().nome_fant_emp;
}

}  // namespace registers
