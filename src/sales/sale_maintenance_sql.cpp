/*
 * Keeps the SQL of sale maintenance apart from the logic that binds and runs it.
 */
#include "sales/sale_maintenance_sql.h"

namespace sales::maintenance_sql {

QString lockSale()
{
    // Firebird does not accept WITH LOCK on an aggregate query, so the count sits in a subselect.
    // A sale without items still returns a row, holding 0, while a missing sale returns none.
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM VENDAS_DET D WHERE D.COD_VD = V.AUTOCOD_VEN) FROM VENDAS V"
                          " WHERE V.AUTOCOD_VEN = :VENDA WITH LOCK");
}

QString deleteItem()
{
    return QStringLiteral("DELETE FROM VENDAS_DET WHERE AUTOCOD_VD = :ITEM");
}

QString updateTotals()
{
    return QStringLiteral("UPDATE VENDAS SET VLR_DES_VEN = :DESCONTO, VLR_TOTAL_VEN = :TOTAL, IND_DESC_VEN = :PERCENT"
                          " WHERE AUTOCOD_VEN = :VENDA");
}

QString openRotating()
{
    // The order matters: the caller keeps the last row it reads.
    return QStringLiteral("SELECT LANC_REC FROM ROT WHERE STATUS_ROT = 'S' AND CODCLI_REC = :CODIGO"
                          " ORDER BY VENC_REC, LANC_REC");
}

QString deleteSaleItems()
{
    return QStringLiteral("DELETE FROM VENDAS_DET WHERE COD_VD = :VENDA");
}

QString deleteSale()
{
    return QStringLiteral("DELETE FROM VENDAS WHERE AUTOCOD_VEN = :VENDA");
}

} // namespace sales::maintenance_sql
