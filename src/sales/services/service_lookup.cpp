/*
 * Turns typed text into a catalogue code and reads that service's description and price.
 */
#include "sales/services/service_lookup.h"

#include "platform/db/sql_query.h"
#include "sales/services/catalogue_sql.h"

namespace sales::services {

std::optional<CatalogueService> findService(db::Connection& connection, const QString& codigo)
{
    db::SqlQuery q(connection, catalogue_sql::byCode());
    bool ok = false;
    const qint64 cod = codigo.trimmed().toLongLong(&ok);
    // Text that is not a number, or a code above the 32-bit integer maximum, is searched as -1
    // rather than bound as typed.
    q.setInt(QStringLiteral("AUTOCOD"), ok && cod <= 2147483647 ? cod : -1);
    q.open();
    if (q.eof())
        return std::nullopt;
    return CatalogueService{q.field(QStringLiteral("DESC_SERV")).asString(),
                            q.field(QStringLiteral("VALOR")).asDouble()};
}

} // namespace sales::services
