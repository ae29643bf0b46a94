/*
 * Builds the two queries of the cash report on table CAIXA, the list of entries and the balance of
 * the same period. One filter serves both: conditions() writes its SQL and bindFilter() supplies
 * the values, so the two must test the filter in the same way. Database errors are not caught
 * here.
 */
#include "finance/cash_report.h"

#include "ledger/cash_book.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"

namespace finance {

namespace {

// The filter's conditions on CAIXA C and their parameters.
QString conditions(const CashReportFilter& f)
{
    // Starts without AND because the callers put it straight after WHERE or after an AND of their
    // own.
    QString sql = QStringLiteral(" C.DT_CAIXA >= :DATA1 AND C.DT_CAIXA <= :DATA2");
    if (f.category)
        sql += QStringLiteral(" AND C.CATEGORIA = :CATEGORIA");
    if (!f.kind.isEmpty())
        sql += QStringLiteral(" AND C.ESPECIE = :ESPECIE");
    if (f.operatorCode != 0)
        sql += QStringLiteral(" AND C.COD_OPER = :OPER");
    return sql;
}

// Bind is the caller's setter, as a dataset and a query take parameters through different objects.
// A value is bound only if conditions() wrote its marker: operatorCode 0 yields neither :OPER nor
// a value.
template <class Bind>
void bindFilter(const CashReportFilter& f, Bind bind)
{
    bind(QStringLiteral("DATA1"), QVariant(f.from));
    bind(QStringLiteral("DATA2"), QVariant(f.to));
    if (f.category)
        bind(QStringLiteral("CATEGORIA"), QVariant(*f.category));
    if (!f.kind.isEmpty())
        bind(QStringLiteral("ESPECIE"), QVariant(f.kind));
    if (f.operatorCode != 0)
        bind(QStringLiteral("OPER"), QVariant(f.operatorCode));
}

} // namespace

void openCashReport(db::ClientDataSet& rows, const CashReportFilter& filter)
{
    rows.close();
    // The LEFT JOIN keeps entries without a matching category; their NOME_CAT is null.
    rows.setCommandText(QStringLiteral("SELECT C.DT_CAIXA, C.DESCRICAO, C.TOTAL_PG, C.TIPO, C.ESPECIE, CT.NOME_CAT"
                                       " FROM CAIXA C LEFT JOIN CATEGORIA_DESP CT ON C.CATEGORIA = CT.AUTOCOD WHERE")
                        + conditions(filter)
                        + QStringLiteral(" AND C.TOTAL_PG > 0 ORDER BY C.TIPO, C.ESPECIE, C.DT_CAIXA, C.SEQ"));
    bindFilter(filter, [&rows](const QString& name, const QVariant& value) { rows.setParam(name, value); });
    rows.open();
}

base::Currency cashReportBalance(db::Connection& c, const CashReportFilter& filter)
{
    // COALESCE is needed because a null compared with <> is not true, which would drop the entry
    // from the sums.
    db::SqlQuery q(c,
                   QStringLiteral("SELECT SUM(CASE WHEN C.TIPO = 'C' AND COALESCE(C.DOC_ORIG, '') <> :SALDO"
                                  " THEN C.TOTAL_PG ELSE 0 END) AS CREDITO,"
                                  " SUM(CASE WHEN C.TIPO = 'D' THEN C.TOTAL_PG ELSE 0 END) AS DEBITO"
                                  " FROM CAIXA C WHERE COALESCE(C.ESPECIE, '') <> :PERMUTA AND")
                       + conditions(filter));
    q.setString(QStringLiteral("SALDO"), ledger::kCarriedBalanceOrigin);
    q.setString(QStringLiteral("PERMUTA"), ledger::kBarterKind);
    bindFilter(filter, [&q](const QString& name, const QVariant& value) { q.setParam(name, value); });
    q.open();
    // SUM over no rows gives null, which counts as zero here.
    const auto sum = [&q](int i) {
        return q.field(i).isNull() ? base::Currency() : base::Currency::fromDouble(q.field(i).asDouble());
    };
    // Credits of 100 and 40, the 40 being a carried balance, and a debit of 30 give 70.
    return sum(0) - sum(1);
}

} // namespace finance
