/*
 * Runs applySchema only when no template named project exists yet; otherwise the call just copies
 * that finished file.
 */
#include "support/project_database.h"

#include "data/schema/schema_scripts.h"

namespace qn::test {

std::unique_ptr<TempDatabase> projectDatabase()
{
    return TempDatabase::fromTemplate(QStringLiteral("project"),
                                      [](db::Connection& connection) { data::applySchema(connection); });
}

} // namespace qn::test
