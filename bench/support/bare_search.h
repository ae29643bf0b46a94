#pragma once
// A search's first screen on the bare client: its list statement and its
// count prepared once and kept (as the search keeps both), the first rows of
// the list decoded into Qt types field by field, and the count read. The
// list's cursor stays open until the next search or close(), as the grid's
// does for the rows it has not read yet (an open sorted cursor holds the
// engine's sort space, which changes how fast the next sort is: a benchmark
// closes both sides' lists between runs).

#include "support/bare_client.h"

#include <QString>

#include <functional>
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

    // Interleaved medians of `search` (the window's) against run(). Both
    // lists are closed after every run, untimed: an open sorted cursor on
    // either attachment changes how fast the engine's next sort is (2-3x for
    // a sort of 100,000 rows), so each run starts from the same state.
    PairMedians medians(int runs, const std::function<void()>& search, const std::function<void()>& closeSearch,
                        const QString& pattern, int rows);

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
