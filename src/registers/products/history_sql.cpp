/*
 * Composes the SQL of the product history. The sold, bought and stock statements each append the
 * condition that productCondition builds for the chosen kind, so the meaning of a choice is
 * defined in one place. Callers bind the parameters, passing the typed dates through periodStart
 * and periodEnd first.
 */
#include "registers/products/history_sql.h"

namespace history {

namespace {

// Products of the choice, as a condition on a product-code column.
QString productCondition(Kind kind, const QString& column)
{
    // The column name is pasted into the SQL, so it must be fixed text from the code, never user
    // input. A new Kind needs its own case here, because the callers have already written WHERE or
    // AND before this condition.
    switch (kind) {
    case Kind::Produto:
        return column + QStringLiteral("=:CODIGOPROD");
    case Kind::Classe:
        return column + QStringLiteral(" IN (SELECT COD_PROD FROM PRODUTOS WHERE CODCLASSE_PROD=:VALOR)");
    case Kind::Subclasse:
        return column + QStringLiteral(" IN (SELECT COD_PROD FROM PRODUTOS WHERE CODSUBCLA_PROD=:VALOR)");
    case Kind::Fornecedor:
        return column + QStringLiteral(" IN (SELECT COD_PROD FROM PRODUTOS WHERE CODFOR_PROD=:VALOR)");
    }
    return {};
}

} // namespace

QString soldStatement(Kind kind)
{
    // Both ends of the period are included. A sale line whose product is no longer in PRODUTOS
    // drops out through the inner join.
    return QStringLiteral(
               "SELECT VD.CODPROD_VD, P.NOME_PROD AS NOMEPROD_VD, VD.QT_VD, VD.VLR_VD-VD.DESC_VD AS VALOR_VENDIDO, "
               "(VD.TOTAL_VD-VD.DESC_VD) AS TOTAL_VENDIDO, V.N_PED_VEN, V.DATA_VEN, V.AUTOCOD_VEN, P.ESTOQ_PROD "
               "FROM VENDAS_DET VD, VENDAS V, PRODUTOS P WHERE VD.COD_VD=V.AUTOCOD_VEN AND VD.CODPROD_VD=P.COD_PROD "
               "AND V.DATA_VEN>=:DATA1 AND V.DATA_VEN<=:DATA2 AND ")
        + productCondition(kind, QStringLiteral("VD.CODPROD_VD")) + QStringLiteral(" ORDER BY DATA_VEN");
}

QString boughtStatement(Kind kind)
{
    // The product name comes from the purchase line itself, so PRODUTOS is read only by the class,
    // subclass and supplier conditions.
    return QStringLiteral(
               "SELECT C.DATAC_COM, C.N_NF_COM, C.NOMFOR_COM, CD.CODPROD_CD, CD.NOMEPROD_CD, CD.QT_CD, CD.CUSTF_CD, "
               "CD.QT_CD*CD.CUSTF_CD AS TOTAL_CALC "
               "FROM COMPRAS C JOIN COMPRAS_DET CD ON CD.CODCOMPRA_CD=C.AUTOCOD_COM "
               "WHERE C.DATAC_COM>=:DATA1 AND C.DATAC_COM<=:DATA2 AND ")
        + productCondition(kind, QStringLiteral("CD.CODPROD_CD")) + QStringLiteral(" ORDER BY DATAC_COM");
}

QString stockStatement(Kind kind)
{
    // Stock is the current figure, so there is no :DATA1 or :DATA2 to bind.
    return QStringLiteral("SELECT COD_PROD, NOME_PROD, ESTOQ_PROD FROM PRODUTOS WHERE ")
        + productCondition(kind, QStringLiteral("COD_PROD")) + QStringLiteral(" ORDER BY COD_PROD");
}

QDate periodStart(const QDate& typed)
{
    // A far date instead of a missing condition keeps the SQL the same and both period parameters
    // bound.
    return typed.isValid() ? typed : QDate(1900, 1, 1);
}
QDate periodEnd(const QDate& typed)
{
    return typed.isValid() ? typed : QDate(9999, 12, 31);
}

QString customerStatement()
{
    // The left join keeps the sale's row when no customer matches. A null CLIENTE_AVULSO_VEN fails
    // the comparison and falls through to NOME_CLI.
    return QStringLiteral(
        "SELECT C.END_CLI,C.COMPL_CLI,C.BAIRRO_CLI,C.CIDADE_CLI,C.ESTADO_CLI,C.CPFCNPJ_CLI,C.FONE1_CLI,C.FONE2_CLI,"
        "C.FONE3_CLI,case when V.CLIENTE_AVULSO_VEN<>'' then V.CLIENTE_AVULSO_VEN else C.NOME_CLI END AS NOMECLI_VEN "
        "from VENDAS V LEFT JOIN CLIENTES C ON V.CODCLI_VEN=C.COD_CLI WHERE V.AUTOCOD_VEN=:VENDA");
}

} // namespace history
