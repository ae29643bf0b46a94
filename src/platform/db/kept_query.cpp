/*
 * Lends prepared queries from a per-connection shelf: the constructor takes one of equal text off
 * it or creates one, and the destructor puts it back closed. A query in use is not on the shelf,
 * so two live KeptQuery objects with the same text get separate queries.
 */
#include "platform/db/kept_query.h"

#include "platform/db/connection_state.h"
#include "platform/db/sql_query_statement.h"

#include <list>
#include <utility>

namespace db {

namespace detail {

struct KeptShelf {
    std::list<std::pair<QString, std::unique_ptr<SqlQuery>>> idle; // newest first
};

namespace {

// Enough for the statements of the busiest writer and its reads.
constexpr std::size_t kKeptStatements = 64;

} // namespace

} // namespace detail

KeptQuery::KeptQuery(Connection& connection, const QString& sql)
{
    auto& slot = connection.state().keptShelf;
    if (!slot)
        slot = std::make_shared<detail::KeptShelf>();
    shelf_ = slot;
    auto& idle = slot->idle;
    for (auto it = idle.begin(); it != idle.end(); ++it)
        if (it->first == sql) {
            query_ = std::move(it->second);
            idle.erase(it);
            query_->clearParams();
            return;
        }
    query_ = std::make_unique<SqlQuery>(connection, sql);
}

KeptQuery::~KeptQuery()
{
    // The weak pointer expires when the shelf is gone; the query is then destroyed with this
    // object.
    const auto shelf = shelf_.lock();
    if (!shelf || !query_->statement().connection())
        return;
    query_->close();
    // Read before query_ is moved away.
    QString text = query_->sql();
    shelf->idle.emplace_front(std::move(text), std::move(query_));
    if (shelf->idle.size() > detail::kKeptStatements)
        shelf->idle.pop_back();
}

} // namespace db
