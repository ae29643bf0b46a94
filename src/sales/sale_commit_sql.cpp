/*
 * Builds the texts of the Firebird statements that write a sale; running them and binding their
 * parameters is left to the caller. A new sale goes in through stored procedures, while the rows
 * of a service order already exist and are updated or deleted by key. Stock is lowered by plain
 * updates relative to the stored quantity.
 */
#include "sales/sale_commit_sql.h"

namespace sales::commit_sql {

QString newItemKey()
{
    return QStringLiteral("EXECUTE PROCEDURE SP_GEN_VENDASDETALHE_ID");
}

QString lockSale()
{
    // WITH LOCK keeps the row from being changed by another transaction until this one ends, so
    // the status read stays true while the caller writes.
    return QStringLiteral("SELECT STATUS_VEN, VLR_TOTAL_VEN, MEIO_PAGTO_VEN FROM VENDAS WHERE AUTOCOD_VEN = :VENDA"
                          " WITH LOCK");
}

QString lowerStock()
{
    // Relative update: two terminals selling the same product never overwrite each other.
    return QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = COALESCE(ESTOQ_PROD, 0) - :QT WHERE COD_PROD = :COD");
}

QString lowerGrade()
{
    // COALESCE counts a null quantity as 0: selling 3 leaves -3, where NULL - 3 would stay NULL.
    return QStringLiteral("UPDATE GRADE SET QT_GD = COALESCE(QT_GD, 0) - :QT WHERE AUTOCOD_GD = :GRADE");
}

QString components()
{
    return QStringLiteral("SELECT * FROM CONSCOMPOSI(:CODIGOPRODUTO)");
}

QString insertMaster()
{
    return QStringLiteral(
        "EXECUTE PROCEDURE VENDA_INS(:AUTOCOD_VEN, :N_PED_VEN, :N_NF_VEN, :DATA_VEN, :CODVENDOR_VEN, :TIPO_VEN,"
        " :CODCLI_VEN, :FORM_PG_VEN, :MEIO_PAGTO_VEN, :N_PAR_VEN, :VLR_ENT_VEN, :ID_CAIXA_VEN, :IND_DESC_VEN,"
        " :VLR_DES_VEN, :VLR_TOTAL_VEN, :T_COMISSAO_VEN, :TOTAL_SERV, :COD_OPER_VEN, :CLIENTE_AVULSO_VEN,"
        " :END_ENTREGA_VEN, :OBS_VEN, :MODO_VEN, :STATUS_VEN)");
}

QString insertItem()
{
    return QStringLiteral(
        "EXECUTE PROCEDURE VENDA_DET_INS(:AUTOCOD_VD, :COD_VD, :CODPROD_VD, :QT_VD, :VLR_VD, :TOTAL_VD, :AT_ESTOQ,"
        " :N_ORDS, :DATA_VD, :HORA_VD, :DESC_VD, :CODVENDEDOR_VD, :COMISSAO_VD, :GRADE_VD, :DESCR_GRADE,"
        " :USA_COMPOS, :CODBARRA_VD)");
}

QString updateOrderMaster()
{
    // A null END_ENTREGA_VEN keeps the stored address; the other columns take whatever is bound,
    // null included. The CAST gives the parameter a type inside COALESCE. Unlike the insert,
    // N_NF_VEN, MODO_VEN and STATUS_VEN are not touched.
    return QStringLiteral(
        "UPDATE VENDAS SET N_PED_VEN = :N_PED_VEN, DATA_VEN = :DATA_VEN, CODVENDOR_VEN = :CODVENDOR_VEN,"
        " TIPO_VEN = :TIPO_VEN, CODCLI_VEN = :CODCLI_VEN, FORM_PG_VEN = :FORM_PG_VEN, MEIO_PAGTO_VEN = :MEIO_PAGTO_VEN,"
        " N_PAR_VEN = :N_PAR_VEN, VLR_ENT_VEN = :VLR_ENT_VEN, ID_CAIXA_VEN = :ID_CAIXA_VEN,"
        " IND_DESC_VEN = :IND_DESC_VEN, VLR_DES_VEN = :VLR_DES_VEN, VLR_TOTAL_VEN = :VLR_TOTAL_VEN,"
        " T_COMISSAO_VEN = :T_COMISSAO_VEN, TOTAL_SERV = :TOTAL_SERV, COD_OPER_VEN = :COD_OPER_VEN,"
        " END_ENTREGA_VEN = COALESCE(CAST(:END_ENTREGA_VEN AS VARCHAR(512)), END_ENTREGA_VEN), OBS_VEN = :OBS_VEN,"
        " CLIENTE_AVULSO_VEN = :CLIENTE_AVULSO_VEN WHERE AUTOCOD_VEN = :AUTOCOD_VEN");
}

QString completeOrderItem()
{
    return QStringLiteral(
        "UPDATE VENDAS_DET SET DATA_VD = :DATA_VD, HORA_VD = :HORA_VD, DESC_VD = :DESC_VD,"
        " CODVENDEDOR_VD = :CODVENDEDOR_VD, COMISSAO_VD = :COMISSAO_VD WHERE AUTOCOD_VD = :AUTOCOD_VD");
}

QString dropItemsNotKept(const QString& keptKeys)
{
    QString sql = QStringLiteral("DELETE FROM VENDAS_DET WHERE COD_VD = :VENDA");
    // The names are spliced in as text: ":K0, :K1" ends the statement with NOT IN (:K0, :K1). An
    // empty list adds no condition, since NOT IN () is not valid SQL, and then every item row of
    // the sale is deleted.
    if (!keptKeys.isEmpty())
        sql += QStringLiteral(" AND AUTOCOD_VD NOT IN (") + keptKeys + QLatin1Char(')');
    return sql;
}

} // namespace sales::commit_sql
