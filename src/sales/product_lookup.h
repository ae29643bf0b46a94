#pragma once
// The product row a selling screen looks up by the code typed or scanned:
// first by COD_PROD, then by CODBARRA_PROD. The two statements stay prepared,
// so a scan is one execute, its row read in place.

#include "platform/base/money.h"
#include "sales/sale_rules.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace db {
class Connection;
class SqlQuery;
class Value;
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
    // One of the two statements, kept prepared, with where its columns sit.
    struct Reader {
        Reader(db::Connection& connection, const QString& sql);
        std::optional<LookedUpProduct> find(const db::Value& key);
        std::unique_ptr<db::SqlQuery> query;
        std::array<int, 20> at{};
    };
    db::Connection& connection_;
    std::optional<Reader> byCode_, byBarcode_;
};

} // namespace sales
