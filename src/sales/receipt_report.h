#pragma once
// The A5 and A4 receipt forms of a committed sale (report layer).

#include "sales/roll_receipt.h"

#include <memory>

namespace report {
class Report;
}

namespace sales::receipt {

enum class Sheet { A5, A4 };

// The receipt form filled for the sale; the program folder holds the logo
// (DADOS/LOGO_EMPRESA.BMP) when there is one.
std::unique_ptr<report::Report> receiptReport(const ReceiptData& data, Sheet sheet, const QString& programFolder);

} // namespace sales::receipt
