#pragma once

// What client datasets keep per connection: the tables' metadata, and the
// prepared statements of datasets that were closed for good, so that the next
// dataset with the same text does not prepare again.

#include "platform/db/dataset_table_info.h"
#include "platform/db/sql_query.h"

#include <QHash>
#include <QString>

#include <list>
#include <map>
#include <memory>

namespace db::detail {

struct DataSetCache {
    std::map<QString, TableInfo> tables;
    QHash<QString, QString> selectTables; // statement text -> first table after FROM
    std::list<std::pair<QString, std::unique_ptr<SqlQuery>>> idle; // newest first
};

const TableInfo& cachedTableInfo(Connection& connection, const QString& table);
QString cachedTableOfSelect(Connection& connection, const QString& sql);
// A prepared statement with this text, from the idle ones or a new one.
std::unique_ptr<SqlQuery> takeStatement(Connection& connection, const QString& text);
// Hands a statement back to its connection when its dataset no longer needs it.
void giveStatement(std::unique_ptr<SqlQuery> query);

} // namespace db::detail
