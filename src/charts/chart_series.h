#pragma once
// The three series of the chart window on one Qt chart: bars (one bar set per
// point, so each bar has its colour and its legend entry; marks show the
// share of the total), lines (one colour per point, square markers, marks
// show the value) and pie (marks show the share). One is active at a time;
// the others are hidden and empty.

#include "charts/chart_data.h"

#include <QList>
#include <QStringList>

#include <vector>

class QBarCategoryAxis;
class QChart;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QPieSeries;
class QScatterSeries;
class QStackedBarSeries;
class QValueAxis;

namespace charts {

enum class ChartKind { Bars, Lines, Pie };

class ChartSeries {
public:
    explicit ChartSeries(QChart& chart);
    ~ChartSeries();
    ChartSeries(const ChartSeries&) = delete;
    ChartSeries& operator=(const ChartSeries&) = delete;

    // Empties all three series and makes them inactive.
    void clear();
    // Adds the points to the series of the kind and makes it active.
    void draw(ChartKind kind, const std::vector<ChartPoint>& points);

    // The labels of the drawn points and their marks, in order.
    QStringList pointLabels() const { return labels_; }
    QStringList marks() const;
    bool isActive(ChartKind kind) const;

    QStackedBarSeries* Series1 = nullptr;
    QLineSeries* Series2 = nullptr;
    QPieSeries* Series3 = nullptr;

private:
    void placeMarks();

    QChart& chart_;
    QScatterSeries* markers_ = nullptr; // the line's square point markers
    QBarCategoryAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    QStringList labels_;
    std::vector<double> values_;
    QList<QGraphicsSimpleTextItem*> marks_; // bar and line marks (pie slices carry their own)
};

} // namespace charts
