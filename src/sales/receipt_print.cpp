#include "sales/receipt_print.h"

#include "platform/report/text_printer.h"
#include "platform/ui/dialogs.h"
#include "shell/program_identity.h"
#include "shell/system_settings.h"

#include <QFont>

namespace sales::receipt {

namespace {

// The printer position of the settings; -1 (default printer) when none is set.
int printerIndex(const QString& setting)
{
    bool ok = false;
    const int index = setting.trimmed().toInt(&ok);
    return ok ? index : -1;
}

}  // namespace

report::PrintResult printRoll(const ReceiptData& data, int copies)
{
    const auto& settings = shell::settings();
    report::TextPrintOptions options;
    options.printer.printerIndex = printerIndex(settings.impr_comprovante);
    options.printer.jobName = QStringLiteral("comprovante");
    options.pointSize = settings.tam_fonte > 0 ? settings.tam_fonte : 9;
    options.leftOffset = settings.limite_esq;
    options.topOffset = settings.limite_sup;
    QFont font(options.fontFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(options.pointSize);
    // The receipt box is 399 pixels wide: longer lines wrap as it wraps them.
    const QStringList lines = report::wrapLines(rollText(data, copies), font, 399);
    return report::printText(lines, options);
}

void printReceipt(const ReceiptData& data, int copies)
{
    const report::PrintResult result = printRoll(data, copies);
    if (!result.ok) {
        ui::message(QStringLiteral("Não foi possível imprimir o comprovante. Não houve comunicação com a Impressora!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    report::tellSpooled(result, shell::identity::caption);
}

}  // namespace sales::receipt
