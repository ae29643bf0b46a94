/*
 * Binds one sale row to the named parameters of a query the caller has prepared and runs it,
 * without opening a transaction of its own.
 */
#include "sales/sale_item_write.h"

#include "platform/db/sql_query.h"

namespace sales {

void writeSaleItem(db::SqlQuery& q, const SaleItemRow& row)
{
    q.setInt(QStringLiteral("AUTOCOD_VD"), row.autocod);
    q.setInt(QStringLiteral("COD_VD"), row.venda);
    q.setInt(QStringLiteral("CODPROD_VD"), row.produto);
    q.setDouble(QStringLiteral("QT_VD"), row.qt);
    q.setDouble(QStringLiteral("VLR_VD"), row.valor);
    q.setDouble(QStringLiteral("TOTAL_VD"), row.total);
    // Unlike the other values, this one is the same for each row and does not come from the
    // struct.
    q.setString(QStringLiteral("AT_ESTOQ"), QStringLiteral("S"));
    // An absent optional is bound as NULL, never skipped. The query belongs to the caller and may
    // be reused for the next row, so each run has to set the parameter again.
    if (row.ordem)
        q.setDouble(QStringLiteral("N_ORDS"), double(*row.ordem));
    else
        q.setNull(QStringLiteral("N_ORDS"));
    q.setDate(QStringLiteral("DATA_VD"), row.data);
    q.setTime(QStringLiteral("HORA_VD"), row.hora);
    q.setDouble(QStringLiteral("DESC_VD"), row.desconto);
    q.setInt(QStringLiteral("CODVENDEDOR_VD"), row.vendedor);
    if (row.comissao)
        q.setDouble(QStringLiteral("COMISSAO_VD"), *row.comissao);
    else
        q.setNull(QStringLiteral("COMISSAO_VD"));
    if (row.grade)
        q.setInt(QStringLiteral("GRADE_VD"), *row.grade);
    else
        q.setNull(QStringLiteral("GRADE_VD"));
    q.setString(QStringLiteral("DESCR_GRADE"), row.descrGrade);
    q.setString(QStringLiteral("USA_COMPOS"), row.usaCompos);
    q.setString(QStringLiteral("CODBARRA_VD"), row.codBarra);
    q.execute();
}

} // namespace sales
