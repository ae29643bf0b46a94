/*
 * Runs a search's list and count statements over the bare client, both prepared in the constructor
 * and reused by each run(). A run binds the pattern to both, decodes the first rows of the list
 * and then reads the count, leaving the list's cursor in list_. That cursor is the state the
 * methods share: run(), the destructor and the callback medians() passes along all go through
 * close().
 */
#include "support/bare_search.h"

namespace bench {

using namespace Firebird;

namespace {

const QString kParameter = QStringLiteral(":PESQUISA");

// `sql` is taken by value because replace() changes it in place.
IStatement* preparePositional(Bare& bare, QString sql)
{
    const QByteArray text = sql.replace(kParameter, QStringLiteral("?")).toUtf8();
    return bare.prepare(text.constData());
}

} // namespace

// Members are initialised in the order the class declares them: the statements come first because
// the inputs and the metadata are taken from them. parameter_ looks at `select` alone yet also
// decides how the count is bound, so both texts must have the parameter or both lack it.
BareSearch::BareSearch(Bare& bare, const QString& select, const QString& count)
    : bare_(bare),
      select_(preparePositional(bare, select)),
      count_(preparePositional(bare, count)),
      selectIn_(bare, select_),
      countIn_(bare, count_),
      parameter_(select.contains(kParameter)),
      listOut_(select_->getOutputMetadata(bare.st())),
      countOut_(count_->getOutputMetadata(bare.st())),
      listSlots_(bare.slotsOf(listOut_)),
      listRow_(listOut_->getMessageLength(bare.st())),
      countRow_(countOut_->getMessageLength(bare.st()))
{}

BareSearch::~BareSearch()
{
    // The cursor belongs to select_, so it is closed before the statement is freed.
    close();
    listOut_->release();
    countOut_->release();
    select_->free(bare_.st());
    count_->free(bare_.st());
}

void BareSearch::close()
{
    if (list_)
        list_->close(bare_.st());
    // Null marks that nothing is open, so a repeated close() does nothing.
    list_ = nullptr;
}

qint64 BareSearch::run(const QString& pattern, int rows)
{
    close();
    ThrowStatusWrapper* st = bare_.st();
    ITransaction* tra = bare_.readTransaction();
    if (parameter_) {
        selectIn_.set(0, pattern);
        countIn_.set(0, pattern);
    }
    list_ = select_->openCursor(st, tra, parameter_ ? selectIn_.meta() : nullptr,
                                parameter_ ? selectIn_.data() : nullptr, listOut_, 0);
    // The limit is tested before the fetch: with `rows` 20, no 21st row is asked for.
    for (int row = 0; row < rows && list_->fetchNext(st, listRow_.data()) == IStatus::RESULT_OK; ++row)
        for (const BareSlot& slot : listSlots_) {
            // The volatile write keeps the compiler from dropping a decode whose result nobody
            // uses.
            volatile bool sink = bare_.decode(listRow_.data(), slot, tra).isValid();
            (void)sink;
        }

    IResultSet* counted = count_->openCursor(st, tra, parameter_ ? countIn_.meta() : nullptr,
                                             parameter_ ? countIn_.data() : nullptr, countOut_, 0);
    // Stays 0 if the count gives no row.
    qint64 total = 0;
    if (counted->fetchNext(st, countRow_.data()) == IStatus::RESULT_OK)
        total = bare_.decode(countRow_.data(), bare_.slotsOf(countOut_).front(), nullptr).toLongLong();
    counted->close(st);
    return total;
}

PairMedians BareSearch::medians(int runs, const std::function<void()>& search, const std::function<void()>& closeSearch,
                                const QString& pattern, int rows)
{
    // The callbacks hold the arguments by reference, so they are valid only during this call.
    return interleavedMedians(
        runs, search, [&] { run(pattern, rows); },
        [&] {
            closeSearch();
            close();
        });
}

} // namespace bench
