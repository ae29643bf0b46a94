#pragma once
// A catalogue service found by the code typed in a selling window.

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace sales::services {

struct CatalogueService {
    QString descricao;
    double valor = 0;
};

// Empty when no service has that code (a text that is no code finds none).
std::optional<CatalogueService> findService(db::Connection& connection, const QString& codigo);

} // namespace sales::services
