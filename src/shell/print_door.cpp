#include "shell/print_door.h"

#include "platform/report/report.h"
#include "shell/system_settings.h"

namespace shell {

PrintDialog& printDialog()
{
    static PrintDialog dialog;
    return dialog;
}

void imprimirRelatorio(std::unique_ptr<report::Report> report, const QString& subtitle)
{
    if (printDialog())
        printDialog()(std::move(report), subtitle);
}

void usarImpressoraDeRelatorios(report::Report& report)
{
    bool isPosition = false;
    const int position = settings().impr_relatorio.trimmed().toInt(&isPosition);
    report.printSettings().printerIndex = isPosition ? position : -1;
}

} // namespace shell
