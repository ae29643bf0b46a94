/*
 * Assembles the report statements as text, with named placeholders in place of values. Optional
 * conditions are appended only when the filter or period asks for them, so the caller must bind
 * exactly the parameters that its own flags produced. The functions only build strings and keep no
 * state.
 */
#include "sales/reports/sales_report_sql.h"

namespace sales::reports::sql {

namespace {

// juntar is the word that attaches the first condition: " WHERE " if the statement has none yet, "
// AND " otherwise. With only fim set and " WHERE " the result is " WHERE V.DATA_VEN <= :DATA2";
// with both bounds the second is joined by " AND "; with neither the result is empty.
QString periodo(const QString& coluna, Periodo p, const QString& juntar)
{
    QString sql;
    if (p.inicio)
        sql += juntar + coluna + QStringLiteral(" >= :DATA1");
    if (p.fim)
        sql += (p.inicio ? QStringLiteral(" AND ") : juntar) + coluna + QStringLiteral(" <= :DATA2");
    return sql;
}

} // namespace

QString vendas(const FiltroVendas& filtro)
{
    // The left joins keep items whose product or supplier row is missing. COALESCE turns a null
    // discount into 0; without it TOTALVENDAS would be null: a total of 100 gives 90 with a
    // discount of 10, and 100 with none.
    QString sql = QStringLiteral(
        "SELECT VD.CODPROD_VD, VD.DATA_VD, COALESCE(VD.DESC_VD, 0) AS DESC_VD, P.NOME_PROD AS NOMEPROD_VD,"
        " VD.QT_VD, VD.VLR_VD, VD.TOTAL_VD - COALESCE(VD.DESC_VD, 0) AS TOTALVENDAS, VD.AUTOCOD_VD,"
        " V.N_PED_VEN, VD.COD_VD, F.AUTCOD_FOR, F.NOME_FOR, V.AUTOCOD_VEN, V.MODO_VEN, P.COD_PROD"
        " FROM VENDAS_DET VD JOIN VENDAS V ON VD.COD_VD = V.AUTOCOD_VEN"
        " LEFT JOIN PRODUTOS P ON VD.CODPROD_VD = P.COD_PROD"
        " LEFT JOIN FORNECEDOR F ON P.CODFOR_PROD = F.AUTCOD_FOR"
        " WHERE VD.DATA_VD BETWEEN :DATA1 AND :DATA2");
    if (filtro.porModo)
        sql += QStringLiteral(" AND V.MODO_VEN = :MODO");
    if (filtro.porVendedor)
        sql += QStringLiteral(" AND VD.CODVENDEDOR_VD = :VENDEDOR");
    // A product is matched on the item's own column. The other kinds test columns of PRODUTOS,
    // which are null for an item without a product row, so such items drop out of those searches.
    switch (filtro.pesquisa) {
    case Pesquisa::Todos:
        break;
    case Pesquisa::PorProduto:
        sql += QStringLiteral(" AND VD.CODPROD_VD = :CODIGO");
        break;
    case Pesquisa::PorClasse:
        sql += QStringLiteral(" AND P.CODCLASSE_PROD = :CODIGO");
        break;
    case Pesquisa::PorSubclasse:
        sql += QStringLiteral(" AND P.CODSUBCLA_PROD = :CODIGO");
        break;
    case Pesquisa::PorFornecedor:
        sql += QStringLiteral(" AND P.CODFOR_PROD = :CODIGO");
        break;
    }
    return sql + QStringLiteral(" ORDER BY VD.DATA_VD, V.N_PED_VEN, VD.AUTOCOD_VD");
}

QString compras(bool porFornecedor)
{
    return QStringLiteral("SELECT D.CODCOMPRA_CD, D.NOMEPROD_CD, D.UND_CD, D.QT_CD, D.IPI_CD, D.FRETE_CD,"
                          " D.C_EXTRA_CD, D.CUST_CD, D.CUSTF_CD, C.DATAC_COM, C.TOTAL_COM"
                          " FROM COMPRAS_DET D JOIN COMPRAS C ON D.CODCOMPRA_CD = C.AUTOCOD_COM"
                          " WHERE C.DATAC_COM >= :DATA1 AND C.DATAC_COM <= :DATA2")
        + (porFornecedor ? QStringLiteral(" AND C.CODFOR_COM = :CODIGOFOR") : QString())
        + QStringLiteral(" ORDER BY C.DATAC_COM, D.CODCOMPRA_CD, D.AUTOCOD_CD");
}

QString produtosVendidos(Periodo p, bool menosVendidos)
{
    // FIRST applies after the sort, so the direction decides which products are kept, and the name
    // settles ties at the cut. The inner join leaves out items without a product row.
    return QStringLiteral("SELECT FIRST (:QUANTOS) VD.CODPROD_VD, P.NOME_PROD, P.DATA_ULT_COMPRA_PROD,"
                          " SUM(VD.QT_VD) AS TL_VEND"
                          " FROM VENDAS_DET VD JOIN VENDAS V ON VD.COD_VD = V.AUTOCOD_VEN"
                          " JOIN PRODUTOS P ON P.COD_PROD = VD.CODPROD_VD")
        + periodo(QStringLiteral("V.DATA_VEN"), p, QStringLiteral(" WHERE "))
        + QStringLiteral(" GROUP BY VD.CODPROD_VD, P.NOME_PROD, P.DATA_ULT_COMPRA_PROD ORDER BY TL_VEND ")
        + (menosVendidos ? QStringLiteral("ASC") : QStringLiteral("DESC")) + QStringLiteral(", P.NOME_PROD");
}

QString clientesRenda(Periodo p)
{
    // Sums the sale headers without joining the items: joined to three items, a sale of 100 would
    // count as 300. The fixed WHERE is why the period is attached with " AND ".
    return QStringLiteral("SELECT FIRST (:QUANTOS) V.CODCLI_VEN, C.NOME_CLI,"
                          " SUM(V.VLR_TOTAL_VEN - COALESCE(V.VLR_DES_VEN, 0)) AS TOTAL_COMPRA"
                          " FROM VENDAS V JOIN CLIENTES C ON V.CODCLI_VEN = C.COD_CLI WHERE V.CODCLI_VEN > 0")
        + periodo(QStringLiteral("V.DATA_VEN"), p, QStringLiteral(" AND "))
        + QStringLiteral(" GROUP BY V.CODCLI_VEN, C.NOME_CLI ORDER BY TOTAL_COMPRA DESC, C.NOME_CLI");
}

QString clientesItens(Periodo p)
{
    return QStringLiteral("SELECT FIRST (:QUANTOS) V.CODCLI_VEN, C.NOME_CLI, SUM(VD.QT_VD) AS TOTAL_PROD"
                          " FROM VENDAS_DET VD JOIN VENDAS V ON VD.COD_VD = V.AUTOCOD_VEN"
                          " JOIN CLIENTES C ON V.CODCLI_VEN = C.COD_CLI WHERE V.CODCLI_VEN > 0")
        + periodo(QStringLiteral("V.DATA_VEN"), p, QStringLiteral(" AND "))
        + QStringLiteral(" GROUP BY V.CODCLI_VEN, C.NOME_CLI ORDER BY TOTAL_PROD DESC, C.NOME_CLI");
}

} // namespace sales::reports::sql
