#pragma once
// The sales benchmarks' shop: a fresh project database with 100,000 products
// (code i, bar code "789" + i in 10 digits, plenty of stock), opened by the
// data module.

#include "data/unt_mod.h"
#include "platform/db/script.h"
#include "support/project_database.h"

#include <QString>

#include <memory>

namespace bench {

constexpr int kProducts = 100000;

struct Catalogue {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    Catalogue()
    {
        DM = &dm;
        dm.CONEX.open(database->params());
        db::executeScript(dm.CONEX, QStringLiteral(R"(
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
