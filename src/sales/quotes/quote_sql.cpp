/*
 * Supplies the SQL text for loading, saving, deleting and searching quotes; nothing is executed
 * here. Callers bind the named parameters, so a parameter renamed here must be renamed where it is
 * bound. Lines can be deleted one by one by their own key or all together by quote number. The
 * searches share one column list and one order, so the result grid gets the same shape from each
 * of them.
 */
#include "sales/quotes/quote_sql.h"

namespace sales::quotes::quote_sql {

namespace {

// COALESCE keeps a quote with only one of the two totals from showing a null sum. The trailing
// space matters, because the condition or the order is appended directly.
const QString kSearchColumns =
    QStringLiteral("SELECT COD_ORCM, CODCLI_ORCM, NOMECLI_ORCM, DATA_ORCM,"
                   " COALESCE(TOTAL_G_ORCM, 0) + COALESCE(TOTAL_G_SERV_ORCM, 0) AS TOTALORCA FROM ORCA_M ");
const QString kSearchOrder = QStringLiteral(" ORDER BY COD_ORCM, DATA_ORCM");

} // namespace

QString head()
{
    return QStringLiteral("SELECT * FROM ORCA_M WHERE COD_ORCM = :ORCAMENTO");
}

QString products()
{
    return QStringLiteral("SELECT AUTOCOD_ORC, CODORC, CODPROD_ORC, NOMEPROD_ORC, QUT_ORC, PCUNT_ORC, GRADE_ORC"
                          " FROM ORCA WHERE CODORC = :ORCAMENTO ORDER BY AUTOCOD_ORC");
}

QString services()
{
    // The LEFT JOIN keeps a line whose service is no longer registered; its DESC_SERV is then
    // null.
    return QStringLiteral("SELECT S.AUTOCOD, S.COD_SERV, C.DESC_SERV, S.QUT_SERV, S.VALOR, S.TOTAL_SERV, S.N_ORDSV"
                          " FROM ORCA_SERV S LEFT JOIN CAD_SERVICO C ON C.AUTOCOD = S.COD_SERV"
                          " WHERE S.N_ORDSV = :ORCAMENTO ORDER BY S.AUTOCOD");
}

QString writeHead()
{
    // MATCHING on the number lets one statement serve new and stored quotes, so it can't tell them
    // apart; holdQuote has to do that first.
    return QStringLiteral(
        "UPDATE OR INSERT INTO ORCA_M (COD_ORCM, CODCLI_ORCM, NOMECLI_ORCM, E_MAIL_ORCM, DATA_ORCM, VALIDA_ORCM,"
        " TIPO_ORCM, PZ_ENTREGA_ORCM, IND_DESC_ORCM, DESC_ORCM, TOTAL_G_ORCM, IND_DESC_SERV_ORCM, DESC_SERV_ORCM,"
        " TOTAL_G_SERV_ORCM, OBS_ORCM) VALUES (:COD_ORCM, :CODCLI_ORCM, :NOMECLI_ORCM, :E_MAIL_ORCM, :DATA_ORCM,"
        " :VALIDA_ORCM, :TIPO_ORCM, :PZ_ENTREGA_ORCM, :IND_DESC_ORCM, :DESC_ORCM, :TOTAL_G_ORCM, :IND_DESC_SERV_ORCM,"
        " :DESC_SERV_ORCM, :TOTAL_G_SERV_ORCM, :OBS_ORCM) MATCHING (COD_ORCM)");
}

QString insertProduct()
{
    return QStringLiteral("INSERT INTO ORCA (CODORC, CODPROD_ORC, NOMEPROD_ORC, QUT_ORC, PCUNT_ORC, GRADE_ORC)"
                          " VALUES (:CODORC, :CODPROD_ORC, :NOMEPROD_ORC, :QUT_ORC, :PCUNT_ORC, :GRADE_ORC)"
                          " RETURNING AUTOCOD_ORC");
}

QString productKeys()
{
    return QStringLiteral("SELECT AUTOCOD_ORC FROM ORCA WHERE CODORC = :ORCAMENTO");
}

QString deleteProduct()
{
    return QStringLiteral("DELETE FROM ORCA WHERE AUTOCOD_ORC = :AUTOCOD_ORC");
}

QString drawServiceKey()
{
    // RDB$DATABASE has exactly one row, so one key is drawn. Generators ignore rollback: a failed
    // save leaves a gap, never a repeated key.
    return QStringLiteral("SELECT GEN_ID(GEN_ORCA_SERV_ID, 1) AS ID FROM RDB$DATABASE");
}

QString insertService()
{
    return QStringLiteral(
        "EXECUTE PROCEDURE ORCA_SERV_INS(:AUTOCOD, :COD_SERV, :QUT_SERV, :VALOR, :TOTAL_SERV, :N_ORDSV)");
}

QString serviceKeys()
{
    return QStringLiteral("SELECT AUTOCOD FROM ORCA_SERV WHERE N_ORDSV = :ORCAMENTO");
}

QString deleteService()
{
    return QStringLiteral("DELETE FROM ORCA_SERV WHERE AUTOCOD = :AUTOCOD");
}

QString deleteProducts()
{
    return QStringLiteral("DELETE FROM ORCA WHERE CODORC = :ORCAMENTO");
}

QString deleteServices()
{
    return QStringLiteral("DELETE FROM ORCA_SERV WHERE N_ORDSV = :ORCAMENTO");
}

QString deleteHead()
{
    return QStringLiteral("DELETE FROM ORCA_M WHERE COD_ORCM = :ORCAMENTO");
}

QString drawNumber()
{
    return QStringLiteral("EXECUTE PROCEDURE SP_GEN_ORCA_M_ID");
}

QString holdHead()
{
    // Assigning the column to itself changes no data but locks the row until the transaction ends.
    return QStringLiteral("UPDATE ORCA_M SET COD_ORCM = COD_ORCM WHERE COD_ORCM = :ORCAMENTO");
}

QString customer()
{
    return QStringLiteral("SELECT NOME_CLI, E_MAIL_CLI FROM CLIENTES WHERE COD_CLI = :COD_CLI");
}

QString search(SearchField field)
{
    switch (field) {
    case SearchField::Numero:
        // The cast turns the number into text so a prefix can match: 12 finds 12, 120 and 1234.
        return kSearchColumns + QStringLiteral("WHERE CAST(COD_ORCM AS VARCHAR(12)) STARTING WITH :TEXTO")
            + kSearchOrder;
    case SearchField::NomeCliente:
        return kSearchColumns + QStringLiteral("WHERE NOMECLI_ORCM STARTING WITH :TEXTO") + kSearchOrder;
    case SearchField::CodigoCliente:
        return kSearchColumns + QStringLiteral("WHERE CAST(CODCLI_ORCM AS VARCHAR(12)) STARTING WITH :TEXTO")
            + kSearchOrder;
    }
    // Reached only with a value outside the enum.
    return {};
}

QString searchAll()
{
    return kSearchColumns + kSearchOrder;
}

} // namespace sales::quotes::quote_sql
