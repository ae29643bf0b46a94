/*
 * Supplies the product register's SQL text and picks the tax code kind for a company's regime. The
 * column list is kept apart from the table and order, so the menu's full list and the product
 * search's code range fill DM->CDS_PRODUTOS with the same fields.
 */
#include "registers/products/product_sql.h"

namespace product_sql {

QString registerColumns()
{
    return QStringLiteral(
        "SELECT COD_PROD,NOME_PROD,DATAC_PROD,CODFOR_PROD,UND_PROD,FOTO_PROD,ESTOQ_PROD,CUST_PROD,IPI_PROD,"
        "ICMS_E_PROD,ICMS_S_PROD,C_EXTRA_PROD,FRETE_PROD,FRETE_SOBRE_CI_PROD,CUSTF_PROD,CUST_MED_PROD,"
        "ML_PRAZO_PROD,PV_VISTA_PROD,PV_PRAZO_PROD,PROMOCAO,VALIDADE_PROMO,ML_PRAZOAT_PROD,PV_VISTAAT_PROD,"
        "PV_PRAZOAT_PROD,PROMOCAOAT,VALIDADEAT_PROMO,DESC_MAX_PROD,DESC_MAXAT_PROD,DATA_ATUAL_PC_PROD,"
        "DATA_ULT_COMPRA_PROD,CODCLASSE_PROD,CODSUBCLA_PROD,REF_PROD,LOCAL_PROD,USAR_PROD,ESTOQ_MIN_PROD,"
        "USA_COMPOSI_PROD,FAZ_COMPOSI_PROD,USA_GRADE,CODBARRA_PROD,COMISSAO_AV_PROD,COMISSAO_AP_PROD,"
        "COMISSAOAT_AP_PROD,COMISSAOAT_AV_PROD,DATA_VENC_PROD,PIS_PROD,CONFINS_PROD,CFOP_PROD,MVA_PROD,"
        "CST_ICMS_PROD,CST_IPI_PROD,CST_PIS_PROD,NOME_RES_PROD,NCM_PROD,CST_CONFINS_PROD");
}

QString registerStatement()
{
    return registerColumns() + QStringLiteral(" from PRODUTOS ORDER BY cod_prod");
}

QString icmsKind(const QString& regime)
{
    // After trimming, only this exact text, accents and capitals included, gives the normal kind;
    // a blank or unknown regime falls to SIMPLES.
    return regime.trimmed() == QStringLiteral("Tributação Normal") ? QStringLiteral("CST ICMS NORMAL")
                                                                   : QStringLiteral("CST ICMS SIMPLES");
}

} // namespace product_sql
