/*
 * Builds the SELECT texts of the services' reports and runs nothing; the caller binds the named
 * parameters and opens the query. Both statements join a service to its order by number and share
 * kValorFinal, where a null discount counts as zero. The left join on CAD_SERVICO keeps a service
 * in the list when its catalogue entry is missing.
 */
#include "sales/services/report_sql.h"

namespace sales::services::report_sql {

namespace {
// The service's value after the order's services discount.
const QString kValorFinal =
    QStringLiteral("CAST(S.TOTAL_SERV - S.TOTAL_SERV * COALESCE(S.DESC_COMISS, 0) / 100 AS DOUBLE PRECISION)");
} // namespace

QString commission()
{
    // An order without DATA_CON fails the BETWEEN, so a service earns its place here once its
    // order has a conclusion date.
    return QStringLiteral("SELECT S.N_ORDSV, O.DATA_ABR, O.DATA_CON, S.COD_SERV, C.DESC_SERV, S.QUT_SERV, S.VALOR,"
                          " S.TOTAL_SERV, S.DESC_COMISS, S.COMISSAO_SERV, ")
        + kValorFinal
        + QStringLiteral(" AS VALORFINAL FROM SERVICO S JOIN ORDEM_SERV O ON O.AUTOCOD = S.N_ORDSV"
                         " LEFT JOIN CAD_SERVICO C ON C.AUTOCOD = S.COD_SERV"
                         " WHERE S.COD_TEC = :TECNICO AND O.DATA_CON BETWEEN :DATA1 AND :DATA2"
                         " ORDER BY O.DATA_CON, S.N_ORDSV, S.AUTOCOD");
}

QString services(bool porTipo, bool porConclusao)
{
    QString sql = QStringLiteral("SELECT S.N_ORDSV, S.COD_SERV, S.VALOR, S.TOTAL_SERV, S.QUT_SERV, S.DESC_COMISS, ")
        + kValorFinal
        + QStringLiteral(" AS VALORFINAL, C.DESC_SERV, O.DATA_ABR, O.TIPO, O.CONCLUIDO"
                         " FROM SERVICO S JOIN ORDEM_SERV O ON O.AUTOCOD = S.N_ORDSV"
                         " LEFT JOIN CAD_SERVICO C ON C.AUTOCOD = S.COD_SERV"
                         " WHERE O.DATA_ABR BETWEEN :DATA_ABR1 AND :DATA_ABR2");
    // The condition brings its parameter with it: :N_TIPO exists in the text only when porTipo is
    // true, and :N_CONCLU only with porConclusao.
    if (porTipo)
        sql += QStringLiteral(" AND O.TIPO = :N_TIPO");
    if (porConclusao)
        sql += QStringLiteral(" AND O.CONCLUIDO = :N_CONCLU");
    return sql + QStringLiteral(" ORDER BY O.DATA_ABR, S.N_ORDSV, S.AUTOCOD");
}

} // namespace sales::services::report_sql
