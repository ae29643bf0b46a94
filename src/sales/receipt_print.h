#pragma once
// Prints a committed sale's receipt in the layout the settings choose.
// Failures are told to the operator; the sale stays as it was committed.

#include "platform/report/printing.h"
#include "sales/receipt_report.h"
#include "sales/roll_receipt.h"

namespace sales::receipt {

// A receipt's data with the shop's name, address and phone filled in.
ReceiptData withShopHeader();
// The delivery address (the sale's text, and the one typed for this sale in
// the session) and the closing message of the settings.
void addDeliveryAndMessage(ReceiptData& r, const QString& endEntrega);

// Lines of a roll receipt through the text printer; returns what the job did.
report::PrintResult printRollLines(const QStringList& text);
// Roll paper through the text printer; returns what the job did.
report::PrintResult printRoll(const ReceiptData& data, int copies);
// Prints the lines on roll paper and tells the operator when it failed, or
// the file it went to on a machine without a printer.
void printRollText(const QStringList& text);

// A report form on the receipt printer of the settings.
report::PrintResult printOnReceiptPrinter(report::Report& form, int copies);
// The A5 or A4 form through the report layer.
report::PrintResult printSheet(const ReceiptData& data, int copies, Sheet sheet);
// Tells the operator when a sheet could not be printed, or where it went.
void tellSheetResult(const report::PrintResult& result);

// By the paper setting ("BOBINA" roll paper, others the report forms); 0 copies print nothing.
void printReceipt(const ReceiptData& data, int copies);

} // namespace sales::receipt
