/*
 * Builds both pre-sale queries from one SELECT that ends inside its WHERE clause, so a further
 * condition or an ORDER BY can follow.
 */
#include "sales/presale_sql.h"

namespace sales::presale_sql {

namespace {
const QString kSelect = QStringLiteral(
    "SELECT AUTOCOD_VEN, DATA_VEN, VLR_TOTAL_VEN, STATUS_VEN FROM VENDAS WHERE STATUS_VEN = 'PRE-VENDA'");
}

QString list()
{
    return kSelect + QStringLiteral(" ORDER BY AUTOCOD_VEN");
}

QString byNumber()
{
    return kSelect + QStringLiteral(" AND AUTOCOD_VEN = :AUTOCOD_VEN");
}

} // namespace sales::presale_sql
