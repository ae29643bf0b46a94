#include "data/connection_params.h"

#include "platform/base/secrets.h"

namespace data {

db::ConnectionParams connectionParamsFor(const QString& database)
{
    const base::Secrets secrets;
    db::ConnectionParams params;
    params.database = database;
    params.user = secrets.databaseUser();
    params.password = secrets.databasePassword();
    return params;
}

} // namespace data
