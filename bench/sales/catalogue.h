#pragma once
// The sales benchmarks' shop: a fresh project database with 100,000 products
// (code i, bar code "789" + i in 10 digits, plenty of stock), opened by the
// data module. With QN_TEST_TEMPLATE_DIR set, the filled file is kept there
// and copied by later runs of the same executable (profiling runs skip the
// fill).

#include "data/schema/schema_scripts.h"
#include "data/unt_mod.h"
#include "platform/db/script.h"
#include "support/test_database.h"

#include <QString>

#include <memory>

namespace bench {

constexpr int kProducts = 100000;

struct Catalogue {
    std::unique_ptr<qn::test::TempDatabase> database =
        qn::test::TempDatabase::fromTemplate(QStringLiteral("catalogue"), [](db::Connection& c) {
            data::applySchema(c);
            fill(c);
        });
    TDM dm;
    Catalogue()
    {
        DM = &dm;
        dm.CONEX.open(database->params());
    }

private:
    static void fill(db::Connection& c)
    {
        db::executeScript(c, QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 100000) DO BEGIN
              INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, CODBARRA_PROD, ESTOQ_PROD, PV_VISTA_PROD,
                                    PV_PRAZO_PROD, USAR_PROD, USA_GRADE, USA_COMPOSI_PROD)
              VALUES (:I, 'PRODUTO ' || :I, 'UN', '789' || LPAD(:I, 10, '0'), 1000000, 9.9, 10.9, 'S', 'N', 'N');
              I = I + 1;
            END END^
            SET TERM ; ^
        )"));
    }
};

inline Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

// The bar code of the i-th product looked up (spread over the catalogue).
inline QString barcode(int i)
{
    return QStringLiteral("789") + QStringLiteral("%1").arg(1 + (i * 7919) % kProducts, 10, 10, QLatin1Char('0'));
}

} // namespace bench
