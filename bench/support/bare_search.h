#pragma once
// A search's first screen on the bare client: its list statement and its
// count prepared once and kept (as the search keeps both), the first rows of
// the list decoded into Qt types field by field, and the count read. The
// list's cursor stays open until the next search, as the grid's does for the
// rows it has not read yet (an open sorted cursor holds the engine's sort
// space, which changes how fast the next sort is).

#include "support/bare_client.h"

#include <QString>

#include <vector>

namespace bench {

class BareSearch {
public:
    // `select` and `count` as the search writes them, with one :PESQUISA
    // parameter or none.
    BareSearch(Bare& bare, const QString& select, const QString& count);
    ~BareSearch();
    BareSearch(const BareSearch&) = delete;
    BareSearch& operator=(const BareSearch&) = delete;

    // Closes the previous list, reads up to `rows` rows of the list for
    // `pattern` (unused without the parameter) and returns the count.
    qint64 run(const QString& pattern, int rows);
    void close();

private:
    Bare& bare_;
    Firebird::IStatement* select_;
    Firebird::IStatement* count_;
    BareInput selectIn_;
    BareInput countIn_;
    bool parameter_;
    Firebird::IMessageMetadata* listOut_;
    Firebird::IMessageMetadata* countOut_;
    std::vector<BareSlot> listSlots_;
    std::vector<unsigned char> listRow_;
    std::vector<unsigned char> countRow_;
    Firebird::IResultSet* list_ = nullptr;
};

} // namespace bench
