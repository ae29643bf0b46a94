#pragma once
// What the quotes read and write. Every write runs in one transaction and
// does all of its steps or none. A write on a stored quote first holds its
// master row and compares the stored quote with the one the window loaded
// (its stamp), so a second terminal never writes over the first's changes.

#include "sales/quotes/quote_values.h"
#include "sales/services/order_store.h"

#include <optional>

namespace db {
class Connection;
}

namespace sales::quotes {

using services::Outcome;
using services::StoreResult;

// SP_GEN_ORCA_M_ID.
qint64 drawQuoteNumber(db::Connection& connection);

std::optional<Quote> readQuote(db::Connection& connection, qint64 numero);
// The stored quote as one text; empty when it is not stored.
QString quoteStamp(db::Connection& connection, qint64 numero);

struct QuoteSave {
    Quote quote; // every line on screen; lines with autocod 0 are written
    QString stamp; // as loaded; empty for a quote not stored
};
struct Saved {
    StoreResult result;
    Quote quote; // with the keys of the lines written
    QString stamp; // of the quote as stored now
};
// The master (insert or update by number), the new product lines, the stored
// product lines no longer on screen deleted, and, unless the type is products
// only, the new service lines and the stored ones no longer on screen deleted.
Saved saveQuote(db::Connection& connection, const QuoteSave& save);

// Deletes the quote's product lines, service lines and master.
StoreResult deleteQuote(db::Connection& connection, qint64 numero, const QString& stamp);

// Deletes one stored product line and writes the quote's new product totals
// with it; a products quote left without lines is deleted whole.
struct LineRemoval {
    QuoteHead head; // the totals after the removal
    QString stamp;
    qint64 autocod = 0;
};
Saved removeProductLine(db::Connection& connection, const LineRemoval& removal);

} // namespace sales::quotes
