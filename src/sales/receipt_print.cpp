/*
 * Prints sale receipts on the printer chosen in the settings, either as text lines on a roll or as
 * an A4 or A5 report. Two helpers fill the shop, delivery and message fields of a ReceiptData, and
 * printReceipt then picks the path by paper type. The functions that return a PrintResult let
 * exceptions through, while printRollText and printReceipt's sheet path turn a std::exception into
 * a failed result and tell the user.
 */
#include "sales/receipt_print.h"

#include "data/config_keys.h"
#include "platform/base/paths.h"
#include "platform/report/report.h"
#include "platform/report/text_printer.h"
#include "platform/ui/dialogs.h"
#include "sales/receipt_report.h"
#include "shell/company_data.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QFont>

namespace sales::receipt {

namespace {

// The printer position of the settings; -1 (default printer) when none is set.
int printerIndex(const QString& setting)
{
    // toInt gives 0 on failure, which could pass for a real position, so ok decides: " 2 " gives
    // 2, while empty text or a name gives -1.
    bool ok = false;
    const int index = setting.trimmed().toInt(&ok);
    return ok ? index : -1;
}

} // namespace

ReceiptData withShopHeader()
{
    const auto& company = shell::company();
    ReceiptData r;
    r.empresa = company.nome_fant_emp;
    r.endereco = company.end_emp;
    r.bairro = company.bairro_emp;
    r.cidadeUf = company.cidade_uf_emp;
    r.fone = company.fone_emp;
    r.cep = company.cep_emp;
    return r;
}

void addDeliveryAndMessage(ReceiptData& r, const QString& endEntrega)
{
    const auto& session = shell::session();
    // Only the value 1 turns the delivery block on; the address fields are filled either way, so
    // the flag decides, not their content.
    r.imprimirEntrega = shell::settings().impri_end == 1;
    r.endEntrega = endEntrega;
    r.entregaEnd = session.entrega_end;
    r.entregaBairro = session.entrega_bairro;
    r.entregaCidade = session.entrega_cidade;
    r.entregaContato = session.entrega_contato;
    r.mensagem = shell::SystemSettings::readString(data::cfg::MENSAGEM);
}

report::PrintResult printRollLines(const QStringList& text)
{
    const auto& settings = shell::settings();
    report::TextPrintOptions options;
    options.printer.printerIndex = printerIndex(settings.impr_comprovante);
    options.printer.jobName = QStringLiteral("comprovante");
    // A size of zero or less falls back to 9 points.
    options.pointSize = settings.tam_fonte > 0 ? settings.tam_fonte : 9;
    options.leftOffset = settings.limite_esq;
    options.topOffset = settings.limite_sup;
    // Wrapping is measured with the family and size that go into the print options, so lines break
    // where the printed text needs it; change them together.
    QFont font(options.fontFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(options.pointSize);
    // The receipt box is 399 pixels wide: longer lines wrap as it wraps them.
    const QStringList lines = report::wrapLines(text, font, 399);
    return report::printText(lines, options);
}

// Copies are handed to rollText and become part of the text, whereas printOnReceiptPrinter passes
// them as a job setting.
report::PrintResult printRoll(const ReceiptData& data, int copies)
{
    return printRollLines(rollText(data, copies));
}

void printRollText(const QStringList& text)
{
    report::PrintResult result;
    try {
        result = printRollLines(text);
    } catch (const std::exception&) {
        result.ok = false;
    }
    if (!result.ok) {
        ui::message(QStringLiteral("Não foi possível imprimir o comprovante. Não houve comunicação com a Impressora!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    report::tellSpooled(result, shell::identity::caption);
}

report::PrintResult printOnReceiptPrinter(report::Report& form, int copies)
{
    report::PrintSettings settings;
    settings.printerIndex = printerIndex(shell::settings().impr_comprovante);
    settings.copies = copies;
    settings.jobName = QStringLiteral("comprovante");
    auto prepared = form.prepare();
    return report::printReport(*prepared, settings);
}

report::PrintResult printSheet(const ReceiptData& data, int copies, Sheet sheet)
{
    // The report stays alive in this local until the print call has returned.
    auto form = receiptReport(data, sheet, base::programFolder());
    return printOnReceiptPrinter(*form, copies);
}

void tellSheetResult(const report::PrintResult& result)
{
    if (!result.ok) {
        ui::message(QStringLiteral("Não foi possível Imprimir o Comprovante. Não houve comunicação com a "
                                   "Impressora!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    report::tellSpooled(result, shell::identity::caption);
}

void printReceipt(const ReceiptData& data, int copies)
{
    // No copies asked for: no job at all (an empty one would still eject paper or leave a file).
    if (copies <= 0)
        return;
    const QString papel = shell::settings().tipo_papel;
    // The comparison is exact. "NENHUM" shares the sheet path and, like "PAPEL A4", prints on A4;
    // only "PAPEL A5" selects the smaller sheet.
    if (papel == QLatin1String("PAPEL A5") || papel == QLatin1String("PAPEL A4") || papel == QLatin1String("NENHUM")) {
        report::PrintResult result;
        try {
            result = printSheet(data, copies, papel == QLatin1String("PAPEL A5") ? Sheet::A5 : Sheet::A4);
        } catch (const std::exception&) {
            result.ok = false;
        }
        tellSheetResult(result);
        return;
    }
    // Paper types other than these four print nothing and show no message.
    if (papel == QLatin1String("BOBINA"))
        printRollText(rollText(data, copies));
}

} // namespace sales::receipt
