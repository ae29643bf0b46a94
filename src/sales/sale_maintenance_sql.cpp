#include "sales/sale_maintenance_sql.h"

namespace sales::maintenance_sql {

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
    return QStringLiteral("SELECT LANC_REC FROM ROT WHERE STATUS_ROT = 'S' AND CODCLI_REC = :CODIGO"
                          " ORDER BY VENC_REC, LANC_REC");
}

QString lowerRotating()
{
    return QStringLiteral("UPDATE RECEBER SET VLR_REC = COALESCE(VLR_REC, 0) - :VALOR"
                          " WHERE LANC_REC = :LANC AND CODCLI_REC = :CLIENTE");
}

QString creditLimit()
{
    return QStringLiteral("SELECT LIMITECRED_CLI FROM CLIENTES WHERE COD_CLI = :CLIENTE");
}

QString restoreCredit()
{
    return QStringLiteral("EXECUTE PROCEDURE AT_SLDCRED(:COD_CLI, :VLR_DUPL)");
}

QString deleteCheques()
{
    return QStringLiteral("DELETE FROM CHEQUES_PRE WHERE PED_VEND_CHQ = :PEDIDO");
}

QString deleteCards()
{
    return QStringLiteral("DELETE FROM CTL_CARTAO WHERE PED_VEND_CCART = :PEDIDO");
}

QString openInstalments()
{
    // What the commit took from the available credit: the instalments other
    // than the entry, of neither the rotating account nor already settled
    // (a settlement gives its part back itself).
    return QStringLiteral("SELECT SUM(VLR_REC) AS TOTAL_VLR FROM RECEBER WHERE CODVENDA_REC = :VENDA"
                          " AND COALESCE(N_PARC, '') <> 'ENT' AND COALESCE(MEIO_PAGTO_REC, '') <> 'Cred-Rotativo'"
                          " AND STATUS_ROT IS NULL AND DATAPAG_REC IS NULL");
}

QString deleteReceivables()
{
    return QStringLiteral("DELETE FROM RECEBER WHERE CODVENDA_REC = :VENDA"
                          " AND COALESCE(MEIO_PAGTO_REC, '') <> 'Cred-Rotativo'");
}

QString cashEntry()
{
    return QStringLiteral("SELECT ESPECIE, VALOR, SEQ FROM CAIXA WHERE SEQ = :SEQ");
}

QString deleteCash()
{
    return QStringLiteral("DELETE FROM CAIXA WHERE SEQ = :SEQ");
}

QString newCashKey()
{
    return QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID");
}

QString insertCash()
{
    return QStringLiteral(
        "EXECUTE PROCEDURE CAIXA_INS(:SEQ, :DT_CAIXA, :COD_CLI, :DT_MOV, :DESCRICAO, :DOC_ORIG, :VALOR, :TOTAL_PG,"
        " :ESPECIE, :CATEGORIA, :TIPO, :COD_OPER)");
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
