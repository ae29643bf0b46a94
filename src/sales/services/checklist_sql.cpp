/*
 * Holds the statements for checklist types, their items and the answers stored per service order.
 * CHECK_LIST_DET defines the points, grouped by the type name in ITENSPARA, and ORDEM_CHECKLIST
 * holds an order's answers, linked by COD_ITEM. A type has no row of its own here: it exists as
 * long as some item carries its name.
 */
#include "sales/services/checklist_sql.h"

namespace sales::services::checklist_sql {

QString types()
{
    return QStringLiteral("SELECT ITENSPARA FROM CHECK_LIST_DET WHERE ITENSPARA IS NOT NULL GROUP BY ITENSPARA");
}

QString items()
{
    return QStringLiteral("SELECT AUTOCOD, ITENSPARA, NOME_ITEM FROM CHECK_LIST_DET"
                          " WHERE ITENSPARA = CAST(:TIPO AS VARCHAR(30)) ORDER BY ITENSPARA, NOME_ITEM");
}

QString deleteType()
{
    return QStringLiteral("DELETE FROM CHECK_LIST_DET WHERE ITENSPARA = CAST(:TIPO AS VARCHAR(30))");
}

QString points()
{
    // The order is tested in the join condition, not in the WHERE, so points without an answer
    // stay in the list. For those USAR_ITEM reads 0, while VALOR_ITEM and OBS_ITEM are NULL.
    // Points with a blank name are left out.
    return QStringLiteral(
        "SELECT D.AUTOCOD, D.NOME_ITEM, COALESCE(A.USAR_ITEM, 0) AS USAR_ITEM, A.VALOR_ITEM, A.OBS_ITEM"
        " FROM CHECK_LIST_DET D LEFT JOIN ORDEM_CHECKLIST A ON A.COD_ITEM = D.AUTOCOD AND A.COD_ORDEM_ITEM = :ORDEM"
        " WHERE D.ITENSPARA = CAST(:TIPO AS VARCHAR(30)) AND COALESCE(TRIM(D.NOME_ITEM), '') <> ''"
        " ORDER BY D.NOME_ITEM");
}

QString deleteAnswers()
{
    return QStringLiteral("DELETE FROM ORDEM_CHECKLIST WHERE COD_ORDEM_ITEM = :ORDEM");
}

QString insertAnswer()
{
    // The arguments are positional, so their order must follow the procedure's parameters; the
    // first is passed as NULL.
    return QStringLiteral("EXECUTE PROCEDURE ORDEM_CHECKLIST_INS(NULL, :COD_ORDEM_ITEM, :COD_CLIENTE_ITEM, :COD_ITEM,"
                          " :NOME_ITEM, :USAR_ITEM, :VALOR_ITEM, :DATA_ITEM, :OBS_ITEM)");
}

QString orderType()
{
    return QStringLiteral("UPDATE ORDEM_SERV SET CHECKLIST_NOME = :TIPO WHERE AUTOCOD = :ORDEM");
}

QString orderAnswers()
{
    // The item's present name wins, and the name stored with the answer steps in when the item has
    // been deleted. ORDER BY 1 sorts by that resulting name. Unlike points(), this also filters by
    // customer.
    return QStringLiteral("SELECT COALESCE(D.NOME_ITEM, A.NOME_ITEM) AS NOME_ITEM, A.VALOR_ITEM, A.OBS_ITEM"
                          " FROM ORDEM_CHECKLIST A LEFT JOIN CHECK_LIST_DET D ON D.AUTOCOD = A.COD_ITEM"
                          " WHERE A.COD_ORDEM_ITEM = :ORDEM AND A.COD_CLIENTE_ITEM = :CLIENTE"
                          " ORDER BY 1");
}

} // namespace sales::services::checklist_sql
