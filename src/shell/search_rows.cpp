/*
 * Opens a list and counts it with two separate statements that take the same parameter, the list
 * in packets that start small and then grow.
 */
#include "shell/search_rows.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"

namespace shell::search {

void openFirstScreen(db::ClientDataSet& rows)
{
    rows.setPacketRecords(kScreenRows);
    try {
        rows.open();
    } catch (...) {
        // The packet size is reset on failure too; otherwise the dataset would keep the 30-row
        // size after the exception.
        rows.setPacketRecords(kScrollPacket);
        throw;
    }
    rows.setPacketRecords(kScrollPacket);
}

SearchRows::SearchRows(db::ClientDataSet& rows, db::Connection& connection)
    : rows_(rows), count_(std::make_unique<db::SqlQuery>(connection))
{
    count_->setReadOnly(true);
}

// Defined here because unique_ptr needs the full SqlQuery to delete it, and the header only
// declares that class.
SearchRows::~SearchRows() = default;

qint64 SearchRows::open(const QString& select, const QString& count, const QString& name, const QVariant& value)
{
    rows_.close();
    rows_.setCommandText(select);
    if (!name.isEmpty())
        rows_.setParam(name, value);
    openFirstScreen(rows_);

    count_->setSql(count); // the same text stays prepared
    if (!name.isEmpty())
        count_->setParam(name, value);
    count_->open();
    const qint64 total = count_->eof() ? 0 : count_->field(0).asInt64();
    count_->close();
    return total;
}

void SearchRows::close()
{
    rows_.close();
    count_->close();
}

} // namespace shell::search
