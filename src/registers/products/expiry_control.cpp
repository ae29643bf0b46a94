/*
 * Lists purchased batches by days left and clears the batches of products that ran out.
 * listStatement only supplies SQL text, whose :DIAS the caller binds, while cleanOutOfStock does
 * its own reads and deletes on the given connection.
 */
#include "registers/products/expiry_control.h"

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <vector>

namespace expiry {

QString listStatement()
{
    // The joins are inner, so a batch whose product or supplier row is missing is not listed.
    // N_DIAS is negative once the date has passed.
    return QStringLiteral(
        "select V.COD_PROD_CV, P.NOME_PROD, V.DATACOMPRA_CV, P.UND_PROD, P.ESTOQ_PROD, V.VENCPROD_CV, V.COD_FOR_CV, "
        "V.QTCOMPRADA_CV ,V.NF_CV, V.LOTE_CV, F.NOME_FOR, (V.VENCPROD_CV-CURRENT_DATE) AS N_DIAS  "
        "FROM CTRL_VENCPROD V,  PRODUTOS P, FORNECEDOR F WHERE V.COD_PROD_CV=P.COD_PROD AND V.COD_FOR_CV=F.AUTCOD_FOR "
        "AND P.ESTOQ_PROD>=1 AND (V.VENCPROD_CV-CURRENT_DATE)<=:DIAS ORDER BY V.VENCPROD_CV, V.COD_PROD_CV");
}

int cleanOutOfStock(db::Connection& connection)
{
    db::Transaction transaction(connection);
    std::vector<int> codes;
    {
        // The codes are collected and the query's scope is closed before the first delete touches
        // the table being read.
        db::SqlQuery query(connection,
                           QStringLiteral("select DISTINCT V.COD_PROD_CV FROM CTRL_VENCPROD V,PRODUTOS P "
                                          "WHERE V.COD_PROD_CV=P.COD_PROD and P.ESTOQ_PROD<=0"));
        for (query.open(); !query.eof(); query.next())
            codes.push_back(query.field(0).asInt());
    }
    db::SqlQuery deletion(connection, QStringLiteral("DELETE FROM CTRL_VENCPROD WHERE COD_PROD_CV=:COD"));
    for (int code : codes) {
        deletion.setInt(QStringLiteral("COD"), code);
        deletion.execute();
    }
    transaction.commit();
    // Counts products, not rows: a product with three batches adds 1.
    return static_cast<int>(codes.size());
}

} // namespace expiry
