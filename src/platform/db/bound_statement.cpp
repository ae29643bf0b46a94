/*
 * Reopens a dataset on another statement; the text goes first because changing it rebuilds the
 * parameter list.
 */
#include "platform/db/bound_statement.h"

#include "platform/db/client_dataset.h"

namespace db {

void openWith(ClientDataSet& dataSet, const BoundStatement& statement)
{
    dataSet.close();
    dataSet.setCommandText(statement.sql);
    for (const auto& [name, value] : statement.params)
        dataSet.setParam(name, value);
    dataSet.open();
}

} // namespace db
