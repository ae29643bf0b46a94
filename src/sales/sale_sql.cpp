/*
 * Supplies the SQL text for the counter sale; nothing is executed here, so the caller prepares a
 * statement and binds its named parameters. The two product lookups share one column list and
 * differ just in the WHERE clause appended to it, so a column added to that list reaches both.
 */
#include "sales/sale_sql.h"

namespace sales::sql {

namespace {
// The text must end in a space after PRODUTOS because the lookups append their WHERE directly;
// without it the table name and the keyword would run together.
const QString kProductColumns =
    QStringLiteral("SELECT COD_PROD, CODBARRA_PROD, UND_PROD, USA_GRADE, COMISSAO_AV_PROD, COMISSAO_AP_PROD,"
                   " COMISSAOAT_AV_PROD, COMISSAOAT_AP_PROD, NOME_PROD, FOTO_PROD, PROMOCAO, PROMOCAOAT,"
                   " PV_PRAZO_PROD, PV_VISTA_PROD, PV_PRAZOAT_PROD, PV_VISTAAT_PROD, ESTOQ_PROD, ESTOQ_MIN_PROD,"
                   " USAR_PROD, USA_COMPOSI_PROD FROM PRODUTOS ");
}

QString productByCode()
{
    return kProductColumns + QStringLiteral("WHERE COD_PROD = :CODIGO");
}
QString productByBarcode()
{
    return kProductColumns + QStringLiteral("WHERE CODBARRA_PROD = :CODBARRA");
}

QString saleItems()
{
    // Concatenating NULL yields NULL in SQL, so the COALESCE keeps the name of an item that has no
    // grade. The LEFT JOIN keeps item rows whose product is gone; their product columns, and with
    // them NOMEPROD_VD, come back NULL.
    return QStringLiteral("SELECT VD.AUTOCOD_VD, VD.GRADE_VD, VD.DESCR_GRADE, VD.CODPROD_VD, VD.COD_VD,"
                          " P.NOME_PROD || ' ' || COALESCE(VD.DESCR_GRADE, '') AS NOMEPROD_VD, P.UND_PROD,"
                          " VD.QT_VD, VD.VLR_VD, VD.TOTAL_VD, P.COMISSAO_AV_PROD, P.COMISSAO_AP_PROD,"
                          " P.COMISSAOAT_AV_PROD, P.COMISSAOAT_AP_PROD, VD.USA_COMPOS, VD.CODBARRA_VD"
                          " FROM VENDAS_DET VD LEFT JOIN PRODUTOS P ON P.COD_PROD = VD.CODPROD_VD"
                          " WHERE VD.COD_VD = :COD_VD");
}

QString operatorRights()
{
    return QStringLiteral("SELECT CODIGO, PASS_LIMETE_DESC, PERM_ALT_VEND, LIMITE_DESC, PERM_EXC_TROCAR, PERM_VALE"
                          " FROM OPERADOR WHERE CODIGO = :COD_OPERADOR");
}

QString kitComponents()
{
    return QStringLiteral("SELECT * FROM CONSCOMPOSI(:CODIGOPRODUTO)");
}
QString componentStock()
{
    return QStringLiteral("SELECT COD_PROD, ESTOQ_PROD, NOME_PROD FROM PRODUTOS WHERE COD_PROD = :COD_PROD");
}
QString newSaleNumber()
{
    return QStringLiteral("EXECUTE PROCEDURE SP_GEN_VENDAS_ID");
}
QString gradeRows()
{
    return QStringLiteral("select AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD from GRADE WHERE CODPROD_GD = :CODPROD");
}

} // namespace sales::sql
