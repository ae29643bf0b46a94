#pragma once
// A statement with the values of its parameters, as the functions that build
// a window's queries return it; outside input travels only in params.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace db {

class ClientDataSet;

struct BoundStatement {
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
};

// Closes the dataset, sets the statement and its parameters, opens it.
void openWith(ClientDataSet& dataSet, const BoundStatement& statement);

} // namespace db
