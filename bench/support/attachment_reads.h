#pragma once
// What benchmarks ask of our side beside the times: the record reads of our
// attachment (to show a list reads by index, never the whole table), and one
// of our statements' text with its :NAME parameters made positional for the
// bare client.

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>

namespace bench {

// Sequential and indexed record reads of this attachment so far.
inline std::pair<qint64, qint64> recordReads(db::Connection& c)
{
    db::Transaction fresh(c); // a new monitoring snapshot
    db::SqlQuery q(c,
                   QStringLiteral("SELECT R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A"
                                  " JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID"
                                  " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    return {q.field(0).asInt64(), q.field(1).asInt64()};
}

inline QByteArray positional(QString sql, const QStringList& names)
{
    for (const QString& name : names)
        sql.replace(u':' + name, QStringLiteral("?"));
    return sql.toUtf8();
}

} // namespace bench
