#pragma once
// A search's first screen on the bare client: its list statement and its
// count prepared once and kept (as the search keeps both), the first rows of
// the list decoded into Qt types field by field, and the count read.

#include "support/bare_client.h"

#include <QString>

namespace bench {

class BareSearch {
public:
    // `select` and `count` as the search writes them, with one :PESQUISA
    // parameter or none.
    BareSearch(Bare& bare, const QString& select, const QString& count);
    ~BareSearch();
    BareSearch(const BareSearch&) = delete;
    BareSearch& operator=(const BareSearch&) = delete;

    // Reads up to `rows` rows of the list for `pattern` (unused without the
    // parameter) and returns the count.
    qint64 run(const QString& pattern, int rows);

private:
    Bare& bare_;
    Firebird::IStatement* select_;
    Firebird::IStatement* count_;
    BareInput selectIn_;
    BareInput countIn_;
    bool parameter_;
};

} // namespace bench
