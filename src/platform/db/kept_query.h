#pragma once

// A statement that stays prepared on its connection between uses: a
// KeptQuery takes a prepared db::SqlQuery of the same text from the
// connection's shelf (or prepares one) and puts it back when it goes. Code
// that runs the same statements again and again (a sale's commit, one sale
// after another) then prepares each text once per connection.
//
//   db::KeptQuery q(connection, sql);
//   q->setInt("COD", 7);
//   q->execute();
//
// Parameters are cleared on every take: a kept statement starts as a new one.
// A schema change (any DDL run on the connection) empties the shelf; a query
// taken before it is dropped rather than put back.

#include "platform/db/sql_query.h"

#include <memory>

namespace db {

namespace detail {
struct KeptShelf;
}

class KeptQuery {
public:
    KeptQuery(Connection& connection, const QString& sql);
    ~KeptQuery();
    KeptQuery(const KeptQuery&) = delete;
    KeptQuery& operator=(const KeptQuery&) = delete;

    SqlQuery& operator*() const { return *query_; }
    SqlQuery* operator->() const { return query_.get(); }

private:
    std::weak_ptr<detail::KeptShelf> shelf_;
    std::unique_ptr<SqlQuery> query_;
};

} // namespace db
