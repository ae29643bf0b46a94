#pragma once
// The quote as an HTML document, the e-mail's attachment: the shop's block,
// the title, the items and totals of the quote's type and the closing lines.
// Every value is escaped; the bytes are ISO-8859-1, as the document's meta tag
// says, with characters outside it written as numeric entities.

#include "sales/quotes/quote_document.h"

#include <QByteArray>
#include <QString>

namespace sales::quotes {

// The document's text; empty when the quote has none of the three types.
QString quoteHtml(const QuoteDocument& d);
// ISO-8859-1 bytes, other characters as "&#N;".
QByteArray latin1WithEntities(const QString& text);

} // namespace sales::quotes
