/*
 * Supplies the SELECT texts for the sales list, a sale's items and its service order; nothing is
 * executed here. The list statement grows with the filter, and :MEIO is in it only when porMeio is
 * set, so the caller must bind it under the same condition. The AUTOCOD_VEN of a listed row is
 * what the other two statements take as their parameter.
 */
#include "sales/summary/resvenda_sql.h"

namespace sales::summary::resvenda_sql {

QString sales(const Filtro& filtro)
{
    QString sql = QStringLiteral(
        "SELECT V.N_PED_VEN, V.DATA_VEN, V.CODCLI_VEN,"
        " CAST(CASE WHEN COALESCE(V.CLIENTE_AVULSO_VEN, '') <> '' THEN V.CLIENTE_AVULSO_VEN ELSE C.NOME_CLI END"
        " AS VARCHAR(60)) AS NOMECLI_VEN,"
        " V.FORM_PG_VEN, V.MEIO_PAGTO_VEN, V.N_PAR_VEN, V.VLR_ENT_VEN, V.VLR_DES_VEN, V.VLR_TOTAL_VEN,"
        " V.AUTOCOD_VEN, V.IND_DESC_VEN, V.TOTAL_SERV, V.TIPO_VEN, CAST(V.OBS_VEN AS VARCHAR(35)) AS OBS_VEN,"
        " CAST(CASE WHEN V.MODO_VEN = 'ATA' THEN 'Atacado' ELSE 'Varejo' END AS VARCHAR(7)) AS MODO"
        " FROM VENDAS V LEFT JOIN CLIENTES C ON C.COD_CLI = V.CODCLI_VEN"
        " WHERE V.DATA_VEN BETWEEN :INICIO AND :FIM AND COALESCE(V.STATUS_VEN, '') <> 'PRE-VENDA'");
    // A null FORM_PG_VEN counts as APrazo, so the two conditions together cover the full list and
    // no sale falls between them.
    if (filtro.condicao == Condicao::AVista)
        sql += QStringLiteral(" AND V.FORM_PG_VEN = 'A VISTA'");
    else if (filtro.condicao == Condicao::APrazo)
        sql += QStringLiteral(" AND COALESCE(V.FORM_PG_VEN, '') <> 'A VISTA'");
    if (filtro.porMeio)
        sql += QStringLiteral(" AND V.MEIO_PAGTO_VEN = :MEIO");
    // A column name cannot be bound as a parameter, so it is joined into the text only after
    // matching the list. AUTOCOD_VEN then keeps sales with equal values in a steady order.
    if (sortableFields().contains(filtro.ordem))
        sql += QStringLiteral(" ORDER BY ") + filtro.ordem + QStringLiteral(", V.AUTOCOD_VEN");
    else
        sql += QStringLiteral(" ORDER BY V.DATA_VEN, V.N_PED_VEN, V.AUTOCOD_VEN");
    return sql;
}

const QStringList& sortableFields()
{
    static const QStringList fields = {
        QStringLiteral("CODCLI_VEN"),  QStringLiteral("NOMECLI_VEN"),    QStringLiteral("DATA_VEN"),
        QStringLiteral("FORM_PG_VEN"), QStringLiteral("MEIO_PAGTO_VEN"), QStringLiteral("TIPO_VEN"),
        QStringLiteral("MODO"),        QStringLiteral("N_PED_VEN"),      QStringLiteral("VLR_ENT_VEN"),
        QStringLiteral("N_PAR_VEN"),   QStringLiteral("IND_DESC_VEN"),   QStringLiteral("VLR_DES_VEN"),
        QStringLiteral("TOTAL_SERV"),  QStringLiteral("VLR_TOTAL_VEN"),  QStringLiteral("OBS_VEN")};
    return fields;
}

// The left join keeps an item whose product row is missing, with a null name.
QString items()
{
    return QStringLiteral(
        "SELECT D.COD_VD, D.CODPROD_VD,"
        " CAST(P.NOME_PROD || CASE WHEN COALESCE(D.DESCR_GRADE, '') <> '' THEN ' ' || D.DESCR_GRADE ELSE '' END"
        " AS VARCHAR(120)) AS NOMEPROD_VD, D.QT_VD, D.VLR_VD, D.TOTAL_VD, P.CODBARRA_PROD"
        " FROM VENDAS_DET D LEFT JOIN PRODUTOS P ON P.COD_PROD = D.CODPROD_VD"
        " WHERE D.COD_VD = :CODVENDA_RES ORDER BY D.AUTOCOD_VD");
}

QString serviceOrder()
{
    return QStringLiteral("SELECT FIRST 1 AUTOCOD FROM ORDEM_SERV WHERE CODVEND_ORD = :VENDA ORDER BY AUTOCOD");
}

} // namespace sales::summary::resvenda_sql
