#pragma once
// What a chart asks of the database: the totals of sales or of purchases per
// year, per month of a year or per day of a month, with their labels, the sum
// and the average over the periods asked for (periods without movement count
// as zero). Every value of the range travels as a bound parameter.

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace charts {

enum class Subject { Sales, Purchases };
enum class PeriodKind { Annual, Monthly, Daily };

// The range of the chart: years first..last (annual), months first..last of
// year (monthly) or days first..last of month in year (daily).
struct ChartRange {
    int first = 0;
    int last = 0;
    int year = 0; // monthly and daily
    int month = 0; // daily (1 = January)
};

struct ChartPoint {
    QString label; // "Ano 2023", "MÊS 3", "Dia 05"
    double total = 0;
};

struct ChartData {
    std::vector<ChartPoint> points;
    double total = 0;
    double average = 0; // total / number of periods of the range
};

// The statement of the subject and period kind (parameters ANO1, ANO2; MES1,
// MES2, ANO; MES, ANO, DIA1, DIA2).
QString chartStatement(Subject subject, PeriodKind kind);

// Number of periods in the range: last - first + 1.
int periodCount(const ChartRange& range);

// Why the range cannot be drawn (its end before its start); empty when it can.
QString rangeRefusal(const ChartRange& range);

// The points of the range in the statement's order. Throws db::Error.
ChartData loadChart(db::Connection& connection, Subject subject, PeriodKind kind, const ChartRange& range);

} // namespace charts
