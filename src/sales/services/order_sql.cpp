/*
 * Supplies the SQL text for service orders as fixed strings; nothing here touches the database. A
 * caller makes a query from the text and binds the named parameters, so renaming a parameter or a
 * column alias means changing the code that binds or reads it too. The dialect is Firebird's, with
 * its WITH LOCK and EXECUTE PROCEDURE.
 */
#include "sales/services/order_sql.h"

namespace sales::services::order_sql {

QString head()
{
    // A customer code of 0 or null falls to the ELSE branch and shows the name kept on the order
    // itself. The LEFT JOIN keeps the order readable when no customer row matches.
    return QStringLiteral("SELECT O.*,"
                          " CASE WHEN O.CODCLI_ORD > 0 THEN C.NOME_CLI ELSE O.CLIENTE_AVULSO_ORD END AS NOME_CLIENTE,"
                          " C.LIMITECRED_CLI"
                          " FROM ORDEM_SERV O LEFT JOIN CLIENTES C ON C.COD_CLI = O.CODCLI_ORD"
                          " WHERE O.AUTOCOD = :ORDEM");
}

QString products()
{
    // A null joined with || makes the whole text null, so both parts are guarded: "CAMISA" with
    // grade text "M" gives "CAMISA M", and an empty grade text adds no trailing space. The fixed
    // row order also matters to orderStamp, which compares the rows as one text.
    return QStringLiteral(
        "SELECT VD.AUTOCOD_VD, VD.COD_VD, VD.CODPROD_VD, VD.N_ORDS, VD.QT_VD, VD.VLR_VD, VD.TOTAL_VD, VD.GRADE_VD,"
        " VD.DESCR_GRADE, VD.USA_COMPOS, VD.CODBARRA_VD, P.COMISSAO_AV_PROD, P.COMISSAO_AP_PROD, P.UND_PROD,"
        " CAST(COALESCE(P.NOME_PROD, '') || CASE WHEN COALESCE(VD.DESCR_GRADE, '') <> ''"
        " THEN ' ' || VD.DESCR_GRADE ELSE '' END AS VARCHAR(120)) AS NOME_PROD_VD"
        " FROM VENDAS_DET VD LEFT JOIN PRODUTOS P ON P.COD_PROD = VD.CODPROD_VD"
        " WHERE VD.N_ORDS = :ORDEM ORDER BY VD.AUTOCOD_VD");
}

QString services()
{
    return QStringLiteral("SELECT S.AUTOCOD, S.N_ORDSV, S.COD_VD, S.COD_SERV, S.COD_TEC, S.QUT_SERV, S.VALOR,"
                          " S.TOTAL_SERV, S.INDICE_COMISS, S.COMISSAO_SERV, S.DESC_COMISS, S.AT_SERV, C.DESC_SERV,"
                          " T.NOME_TEC"
                          " FROM SERVICO S LEFT JOIN CAD_SERVICO C ON C.AUTOCOD = S.COD_SERV"
                          " LEFT JOIN TECNICOS T ON T.AUTOCOD_TEC = S.COD_TEC"
                          " WHERE S.N_ORDSV = :ORDEM ORDER BY S.AUTOCOD");
}

QString numberTaken()
{
    return QStringLiteral("SELECT AUTOCOD FROM PROD_SERV WHERE AUTOCOD = :ORDEM");
}

QString lockHead()
{
    // Firebird accepts WITH LOCK only on a plain single-table select, so the lock cannot simply be
    // added to the joined query of head().
    return QStringLiteral("SELECT AUTOCOD FROM ORDEM_SERV WHERE AUTOCOD = :ORDEM WITH LOCK");
}

QString writeHead()
{
    return QStringLiteral(
        "EXECUTE PROCEDURE ORDEM_SERV_INS(:AUTOCOD, :CODCLI_ORD, :CODVEND_ORD, :ORDEM, :DATA_ABR, :DATA_CON, :TIPO,"
        " :CONCLUIDO, :TOTAL_PROD, :TOTAL_SERV, :DESC_PROD, :DESC_SERV, :PROB_SERV, :SOLUC_SERV, :VIS_SERV, :ID_ORD,"
        " :GARANTIA, :CLIENTE_AVULSO_ORD, :MARCA_ORD, :MODELO_ORD, :NOMEPROD_ORD, :OUTRASINFO_ORD)");
}

QString saleExists()
{
    return QStringLiteral("SELECT AUTOCOD_VEN FROM VENDAS WHERE AUTOCOD_VEN = :VENDA");
}

QString insertSale()
{
    // The sale number fills both AUTOCOD_VEN and N_PED_VEN. The totals start at 0, which is one of
    // the two conditions deleteUnpaidSale tests.
    return QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, TIPO_VEN,"
                          " CLIENTE_AVULSO_VEN, VLR_TOTAL_VEN, TOTAL_SERV, COD_OPER_VEN)"
                          " VALUES (:VENDA, :VENDA, :DATA_VEN, :CODCLI_VEN, :TIPO_VEN, :CLIENTE_AVULSO_VEN, 0, 0,"
                          " :COD_OPER_VEN)");
}

QString insertService()
{
    return QStringLiteral("EXECUTE PROCEDURE SERVICO_INS(:COD_SERV, :QUT_SERV, :VALOR, :TOTAL_SERV, :N_ORDSV,"
                          " :COD_TEC, :INDICE_COMISS, :COMISSAO_SERV, :DESC_COMISS, :AT_SERV, :COD_VD)");
}

QString productStored()
{
    return QStringLiteral("SELECT AUTOCOD_VD FROM VENDAS_DET WHERE AUTOCOD_VD = :AUTOCOD_VD");
}

QString storedQuantity()
{
    // Without matching rows SUM still returns one row, holding null, so the reader has to test for
    // null.
    return QStringLiteral("SELECT SUM(QT_VD) FROM VENDAS_DET WHERE N_ORDS = :ORDEM AND CODPROD_VD = :PRODUTO");
}

QString deleteProduct()
{
    return QStringLiteral("DELETE FROM VENDAS_DET WHERE AUTOCOD_VD = :AUTOCOD_VD");
}

QString deleteService()
{
    return QStringLiteral("DELETE FROM SERVICO WHERE AUTOCOD = :AUTOCOD");
}

// With products at 80 and TOTAL_SERV at 50 the sale's total becomes 130. The COALESCE keeps a null
// TOTAL_SERV from turning the whole total null.
QString saleTotals()
{
    // The products' total: the sale's total also holds the services paid.
    return QStringLiteral("UPDATE VENDAS SET T_COMISSAO_VEN = :COMISSAO, VLR_DES_VEN = :DESCONTO,"
                          " VLR_TOTAL_VEN = :TOTAL + COALESCE(TOTAL_SERV, 0), IND_DESC_VEN = :PERCENT"
                          " WHERE AUTOCOD_VEN = :VENDA");
}

QString conclude()
{
    return QStringLiteral("UPDATE ORDEM_SERV SET CONCLUIDO = :CONCLUIDO, DATA_CON = :DATA_CON, GARANTIA = :GARANTIA"
                          " WHERE AUTOCOD = :AUTOCOD");
}

QString servicesSale()
{
    return QStringLiteral("UPDATE SERVICO SET COD_VD = :VENDA WHERE N_ORDSV = :ORDEM");
}

QString headSale()
{
    return QStringLiteral("UPDATE ORDEM_SERV SET CODVEND_ORD = :VENDA WHERE AUTOCOD = :ORDEM");
}

QString deleteServices()
{
    return QStringLiteral("DELETE FROM SERVICO WHERE N_ORDSV = :ORDEM");
}

QString deleteChecklist()
{
    return QStringLiteral("DELETE FROM ORDEM_CHECKLIST WHERE COD_ORDEM_ITEM = :ORDEM");
}

QString deleteUnpaidSale()
{
    // Both tests must hold, and COALESCE lets nulls count as unpaid. A sale with a total or a
    // payment matches no row and stays, without raising an error.
    return QStringLiteral("DELETE FROM VENDAS WHERE AUTOCOD_VEN = :VENDA AND COALESCE(VLR_TOTAL_VEN, 0) = 0"
                          " AND COALESCE(MEIO_PAGTO_VEN, '') = ''");
}

QString deleteHead()
{
    return QStringLiteral("DELETE FROM ORDEM_SERV WHERE AUTOCOD = :ORDEM");
}

QString paidSale()
{
    return QStringLiteral("SELECT VLR_TOTAL_VEN, MEIO_PAGTO_VEN FROM VENDAS WHERE AUTOCOD_VEN = :VENDA");
}

} // namespace sales::services::order_sql
