/*
 * Keeps the print dialog as one replaceable callback shared by the whole program and hands reports
 * to it. The printer choice is written into the report, so it must precede the hand-over.
 */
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

void usarImpressora(report::Report& report, const QString& posicao)
{
    // The flag decides, not the number: a failed toInt also yields 0, a valid position. " 2 "
    // gives 2, "abc" gives -1.
    bool isPosition = false;
    const int position = posicao.trimmed().toInt(&isPosition);
    report.printSettings().printerIndex = isPosition ? position : -1;
}

void usarImpressoraDeRelatorios(report::Report& report)
{
    usarImpressora(report, settings().impr_relatorio);
}

} // namespace shell
