#pragma once
// The product row a selling screen looks up by the code typed or scanned:
// first by COD_PROD, then by CODBARRA_PROD. The two statements stay prepared,
// so a scan is one execute.

#include "platform/base/money.h"
#include "sales/sale_rules.h"

#include <QString>

#include <memory>
#include <optional>

namespace db {
class Connection;
class SqlQuery;
} // namespace db

namespace sales {

struct LookedUpProduct {
    qint64 cod = 0;
    QString codBarra, nome, und, foto;
    QString usaGrade, usaCompos, usar; // "S"/"N"
    double estoque = 0, estoqueMinimo = 0; // null reads 0
    ProductPrices prices;
    bool byBarcode = false; // found by CODBARRA_PROD
};

class ProductLookup {
public:
    explicit ProductLookup(db::Connection& connection);
    ~ProductLookup();
    // The product of a trimmed code; none when neither column holds it.
    std::optional<LookedUpProduct> find(const QString& code);

private:
    db::Connection& connection_;
    std::unique_ptr<db::SqlQuery> byCode_, byBarcode_;
};

} // namespace sales
