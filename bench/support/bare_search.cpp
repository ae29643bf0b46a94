#include "support/bare_search.h"

#include <cstring>
#include <vector>

namespace bench {

using namespace Firebird;

namespace {

const QString kParameter = QStringLiteral(":PESQUISA");

IStatement* preparePositional(Bare& bare, QString sql)
{
    const QByteArray text = sql.replace(kParameter, QStringLiteral("?")).toUtf8();
    return bare.prepare(text.constData());
}

} // namespace

BareSearch::BareSearch(Bare& bare, const QString& select, const QString& count)
    : bare_(bare),
      select_(preparePositional(bare, select)),
      count_(preparePositional(bare, count)),
      selectIn_(bare, select_),
      countIn_(bare, count_),
      parameter_(select.contains(kParameter))
{}

BareSearch::~BareSearch()
{
    select_->free(bare_.st());
    count_->free(bare_.st());
}

qint64 BareSearch::run(const QString& pattern, int rows)
{
    if (parameter_) {
        selectIn_.set(0, pattern);
        countIn_.set(0, pattern);
    }
    IMessageMetadata* in = parameter_ ? selectIn_.meta() : nullptr;
    bare_.fetch(select_, parameter_ ? selectIn_.data() : nullptr, in, rows);

    ThrowStatusWrapper* st = bare_.st();
    IMessageMetadata* out = count_->getOutputMetadata(st);
    std::vector<unsigned char> buffer(out->getMessageLength(st));
    IResultSet* rs = count_->openCursor(st, bare_.readTransaction(), parameter_ ? countIn_.meta() : nullptr,
                                        parameter_ ? countIn_.data() : nullptr, out, 0);
    qint64 total = 0;
    if (rs->fetchNext(st, buffer.data()) == IStatus::RESULT_OK)
        total = bare_.decode(buffer.data(), bare_.slotsOf(out).front(), nullptr).toLongLong();
    rs->close(st);
    out->release();
    return total;
}

} // namespace bench
