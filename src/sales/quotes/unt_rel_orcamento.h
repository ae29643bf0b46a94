#pragma once
// The printed quote on A4: products (QRP_ORCA_PRODA4), services
// (QRP_ORCA_PRODA4S), and products and services as a composite of two
// reports (QRP_ORCA_PRODSERV1 then QRP_ORCA_PRODSERV2).

#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "sales/quotes/quote_document.h"

#include <functional>
#include <memory>
#include <vector>

namespace sales::quotes {

std::unique_ptr<report::Report> productsQuoteReport(const QuoteDocument& d);
std::unique_ptr<report::Report> servicesQuoteReport(const QuoteDocument& d);
// The two parts of the composite, in print order.
std::vector<std::unique_ptr<report::Report>> compositeQuoteReports(const QuoteDocument& d);

// "IMPRIMIR (F9)": the report of the quote's type to the print dialog; the
// composite, after its question, straight to the preview.
void printQuote(const QuoteDocument& d);

// Shows the composite's pages (the shared preview; tests put their own).
std::function<void(report::PreparedReportPtr)>& compositePreviewer();

} // namespace sales::quotes
