/*
 * Shares table metadata, parsed table names and prepared statements between the datasets of one
 * connection, in a DataSetCache kept in the connection's state and made on first use. Metadata and
 * table names are stored when a lookup misses. Statements move instead: takeStatement removes one
 * from the idle list and giveStatement puts it back, so a statement has one owner at a time.
 */
#include "platform/db/client_dataset_cache.h"

#include "platform/db/connection_state.h"
#include "platform/db/sql_query_statement.h"

namespace db::detail {

namespace {

// Enough for the windows open at once; each one holds a statement handle.
constexpr size_t kIdleStatements = 48;

DataSetCache& cacheOf(Connection& connection)
{
    auto& slot = connection.state().dataSetCache;
    if (!slot)
        slot = std::make_shared<DataSetCache>();
    return *slot;
}

} // namespace

const TableInfo& cachedTableInfo(Connection& connection, const QString& table)
{
    auto& tables = cacheOf(connection).tables;
    auto found = tables.find(table);
    if (found == tables.end())
        found = tables.emplace(table, readTableInfo(connection, table)).first;
    return found->second;
}

QString cachedTableOfSelect(Connection& connection, const QString& sql)
{
    auto& known = cacheOf(connection).selectTables;
    auto found = known.constFind(sql);
    if (found == known.constEnd())
        found = known.insert(sql, tableOfSelect(sql));
    return found.value();
}

std::unique_ptr<SqlQuery> takeStatement(Connection& connection, const QString& text)
{
    auto& idle = cacheOf(connection).idle;
    for (auto it = idle.begin(); it != idle.end(); ++it)
        if (it->first == text) {
            auto query = std::move(it->second);
            idle.erase(it);
            return query;
        }
    return std::make_unique<SqlQuery>(connection, text);
}

void giveStatement(std::unique_ptr<SqlQuery> query)
{
    // Without a connection there is no idle list to join, so the statement is destroyed on return.
    if (!query || !query->statement().connection())
        return;
    query->close();
    // selectQuery turns decoding off; the next taker starts with it on again.
    query->statement().setDecodeRows(true);
    auto& idle = cacheOf(*query->statement().connection()).idle;
    const QString text = query->sql();
    idle.emplace_front(text, std::move(query));
    // The 49th idle statement pushes out the one handed back longest ago.
    if (idle.size() > kIdleStatements)
        idle.pop_back();
}

} // namespace db::detail
