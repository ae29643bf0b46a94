/*
 * Looks up one salesperson in FUNCIONARIO by the typed code and copies out the name, the discount
 * limit and the commission pair that fits the sale. An empty optional means no row matched both
 * the code and the commission flag.
 */
#include "sales/seller.h"

#include "platform/db/sql_query.h"

namespace sales {

std::optional<Seller> findSeller(db::Connection& connection, const QString& code, bool atacado, bool produtos)
{
    bool ok = false;
    const qint64 number = code.trimmed().toLongLong(&ok);
    db::SqlQuery query(connection,
                       QStringLiteral("SELECT NOME_VDD, LIMIT_DESC_VDD, COMIS_AV_VDD, COMIS_AP_VDD,"
                                      " COMISAT_AV_VDD, COMISAT_AP_VDD FROM FUNCIONARIO"
                                      " WHERE AUTCOD_VDD = :CODIGO AND CTRL_COMISSAO_VDD = 'SIM'"));
    // Text that is empty or not a whole number is searched as -1, not as the 0 a failed conversion
    // leaves: " 12 " looks up 12, "12a" looks up -1.
    query.setInt(QStringLiteral("CODIGO"), ok ? number : -1);
    query.open();
    if (query.eof())
        return std::nullopt;
    Seller s;
    s.nome = query.field(QStringLiteral("NOME_VDD")).asString();
    s.limiteDesconto = query.field(QStringLiteral("LIMIT_DESC_VDD")).asDouble();
    // Outside a product sale both rates keep their default of 0.
    if (produtos) {
        s.comissaoAv =
            query.field(atacado ? QStringLiteral("COMISAT_AV_VDD") : QStringLiteral("COMIS_AV_VDD")).asDouble();
        s.comissaoAp =
            query.field(atacado ? QStringLiteral("COMISAT_AP_VDD") : QStringLiteral("COMIS_AP_VDD")).asDouble();
    }
    return s;
}

} // namespace sales
