/*
 * Counts active statements in Firebird's monitoring tables, leaving out those of c itself so that
 * its own work never gives a true result.
 */
#include "support/running_elsewhere.h"

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

namespace qn::test {

bool runningElsewhere(db::Connection& c, const QString& fragment)
{
    db::Transaction snapshot(c);
    // CONTAINING ignores case, so fragment need not match the capitals of the statement.
    db::SqlQuery q(c,
                   QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1"
                                  " AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING :T"));
    q.setString(QStringLiteral("T"), fragment);
    q.open();
    return q.field(0).asInt() > 0;
}

} // namespace qn::test
