/*
 * Loads the points of a sales or purchases chart, with their total and average, over a range of
 * years, months or days. loadChart gets its SQL from chartStatement, binds the range to that
 * statement's parameters and turns each row into a labelled point. The statement, the bindings and
 * pointLabel each branch on the period kind and must agree on parameter and column names.
 * rangeRefusal is a separate check that loadChart does not call.
 */
#include "charts/chart_data.h"

#include "platform/db/sql_query.h"

namespace charts {

namespace {

// Reads the columns chartStatement selects for the same kind, so renaming an alias there means
// changing it here. Labels look like Ano 2020, MÊS 3 or Dia 05.
QString pointLabel(PeriodKind kind, const db::SqlQuery& row, Subject subject)
{
    switch (kind) {
    case PeriodKind::Annual:
        return QStringLiteral("Ano ") + QString::number(row.field(QStringLiteral("ANO")).asInt());
    case PeriodKind::Monthly:
        return QStringLiteral("MÊS ") + QString::number(row.field(QStringLiteral("MES")).asInt());
    case PeriodKind::Daily:
        break;
    }
    // The daily statement selects the date column under its own name, which depends on the
    // subject.
    const QString dateColumn = subject == Subject::Sales ? QStringLiteral("DATA_VEN") : QStringLiteral("DATAC_COM");
    return QStringLiteral("Dia ") + row.field(dateColumn).asDate().toString(QStringLiteral("dd"));
}

} // namespace

// Table and column names come from the fixed choices below, while the range values stay bound
// parameters. The multi-argument arg call fills every occurrence of %1 with the date column.
QString chartStatement(Subject subject, PeriodKind kind)
{
    const bool sales = subject == Subject::Sales;
    const QString table = sales ? QStringLiteral("VENDAS") : QStringLiteral("COMPRAS");
    const QString date = sales ? QStringLiteral("DATA_VEN") : QStringLiteral("DATAC_COM");
    const QString total = sales ? QStringLiteral("VLR_TOTAL_VEN") : QStringLiteral("TOTAL_COM");
    switch (kind) {
    case PeriodKind::Annual:
        return QStringLiteral("SELECT EXTRACT(YEAR FROM %1) as ANO, SUM(%2) AS TOTAL from %3 "
                              "WHERE EXTRACT(YEAR FROM %1) between :ANO1 AND :ANO2 GROUP BY ANO ORDER BY ANO")
            .arg(date, total, table);
    case PeriodKind::Monthly:
        // The range covers months of a single year, so it cannot run from one year into the next.
        return QStringLiteral("SELECT EXTRACT(MONTH FROM %1) as MES, SUM(%2) AS TOTAL, EXTRACT(YEAR FROM %1) as ANO "
                              "from %3 WHERE EXTRACT(MONTH FROM %1)>=:MES1 AND EXTRACT(MONTH FROM %1)<=:MES2 "
                              "AND EXTRACT(YEAR FROM %1)=:ANO GROUP BY MES, ANO ORDER BY MES")
            .arg(date, total, table);
    case PeriodKind::Daily:
        break;
    }
    return QStringLiteral("SELECT %1,EXTRACT(MONTH FROM %1) as MES, SUM(%2) AS TOTAL from %3 "
                          "WHERE EXTRACT(MONTH FROM %1)=:MES AND EXTRACT(YEAR FROM %1)=:ANO "
                          "AND EXTRACT(DAY FROM %1) between :DIA1 AND :DIA2 GROUP BY %1 ORDER BY %1")
        .arg(date, total, table);
}

// Both ends count: months 3 to 5 make 3 periods, and equal ends make 1.
int periodCount(const ChartRange& range)
{
    return range.last - range.first + 1;
}

// Returns the message for a range that ends before it starts, or an empty string when the range is
// acceptable.
QString rangeRefusal(const ChartRange& range)
{
    if (periodCount(range) < 1)
        return QStringLiteral("O fim do período é anterior ao início. Verifique os dados informados!");
    return {};
}

ChartData loadChart(db::Connection& connection, Subject subject, PeriodKind kind, const ChartRange& range)
{
    db::SqlQuery query(connection, chartStatement(subject, kind));
    query.setReadOnly(true);
    // Each kind binds exactly the parameters named in its own statement; first and last are years,
    // months or days accordingly.
    switch (kind) {
    case PeriodKind::Annual:
        query.setInt(QStringLiteral("ANO1"), range.first);
        query.setInt(QStringLiteral("ANO2"), range.last);
        break;
    case PeriodKind::Monthly:
        query.setInt(QStringLiteral("MES1"), range.first);
        query.setInt(QStringLiteral("MES2"), range.last);
        query.setInt(QStringLiteral("ANO"), range.year);
        break;
    case PeriodKind::Daily:
        query.setInt(QStringLiteral("MES"), range.month);
        query.setInt(QStringLiteral("ANO"), range.year);
        query.setInt(QStringLiteral("DIA1"), range.first);
        query.setInt(QStringLiteral("DIA2"), range.last);
        break;
    }
    ChartData data;
    // Periods without records return no row and so get no point. Rows arrive in period order
    // through the statement's ORDER BY.
    for (query.open(); !query.eof(); query.next()) {
        ChartPoint point{pointLabel(kind, query, subject), query.field(QStringLiteral("TOTAL")).asDouble()};
        data.total += point.total;
        data.points.push_back(std::move(point));
    }
    // Divides by the periods in the range, not by the rows found: totals of 100 and 300 within
    // months 1 to 4 average 100. A reversed range has no positive count and gives 0 instead of a
    // division by zero.
    const int periods = periodCount(range);
    data.average = periods > 0 ? data.total / periods : 0;
    return data;
}

} // namespace charts
