#include "support/lock_waits.h"

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <QDeadlineTimer>
#include <QThread>

namespace qn::test {

bool someoneRuns(db::Connection& monitor, const QString& containing)
{
    db::Transaction fresh(monitor); // a new monitoring snapshot
    db::SqlQuery q(monitor,
                   QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S"
                                  " WHERE S.MON$STATE = 1 AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                                  " AND S.MON$SQL_TEXT CONTAINING :TEXTO"));
    q.setString(QStringLiteral("TEXTO"), containing);
    q.open();
    return q.field(0).asInt() > 0;
}

bool waitUntilSomeoneRuns(db::Connection& monitor, const QString& containing)
{
    const QDeadlineTimer deadline(30000);
    while (!someoneRuns(monitor, containing)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace qn::test
