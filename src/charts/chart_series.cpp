/*
 * Puts a list of totals on one Qt chart as bars, lines or a pie, with texts showing a share or a
 * value. The constructor adds the series and axes once; after that clear() empties and hides them,
 * and draw() fills and shows one kind. draw() appends to labels_ and values_, so a second draw
 * needs a clear() before it. Bar and line texts are items laid over the plot, which placeMarks()
 * moves again when the plot area changes.
 */
#include "charts/chart_series.h"

#include "platform/base/format.h"
#include "platform/base/money.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace charts {

namespace {

// One colour per point, repeated after the last; none is lost on the white
// chart.
QColor pointColour(int index)
{
    static const QColor colours[] = {
        QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
        QColor(255, 128, 192), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
        QColor(0, 0, 128),     QColor(128, 0, 0),     QColor(0, 255, 0),   QColor(128, 128, 0),
        QColor(128, 0, 128),   QColor(192, 192, 192), QColor(0, 255, 255), QColor(255, 128, 0),
    };
    // There are 16 colours, so index 16 wraps to 0 and is red again.
    return colours[index % std::size(colours)];
}

// 1 of 4 gives 25 %; a zero total gives 0 % rather than a division by zero.
QString share(double value, double total)
{
    return base::formatFloat(QStringLiteral("##0.##"), total != 0 ? value * 100 / total : 0) + QStringLiteral(" %");
}

} // namespace

ChartSeries::ChartSeries(QChart& chart) : chart_(chart)
{
    Series1 = new QStackedBarSeries;
    Series1->setName(QStringLiteral("VENDAS"));
    Series1->setBarWidth(0.25);
    Series2 = new QLineSeries;
    markers_ = new QScatterSeries;
    markers_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    markers_->setMarkerSize(10);
    Series3 = new QPieSeries;
    Series3->setPieSize(0.75);
    // addSeries() and addAxis() hand ownership to the chart, so the destructor has nothing to
    // delete.
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{Series1, Series2, markers_, Series3})
        chart_.addSeries(series);

    axisX_ = new QBarCategoryAxis;
    axisY_ = new QValueAxis;
    axisY_->setLabelFormat(QStringLiteral("R$ %.2f"));
    chart_.addAxis(axisX_, Qt::AlignBottom);
    chart_.addAxis(axisY_, Qt::AlignLeft);
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{Series1, Series2, markers_}) {
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    QObject::connect(&chart_, &QChart::plotAreaChanged, &chart_, [this] { placeMarks(); });
    clear();
}

ChartSeries::~ChartSeries() = default;

void ChartSeries::clear()
{
    Series1->clear();
    Series2->clear();
    markers_->clear();
    Series3->clear();
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{Series1, Series2, markers_, Series3})
        series->setVisible(false);
    axisX_->clear();
    axisX_->setVisible(false);
    axisY_->setVisible(false);
    // placeMarks() reads values_ at the index of each mark, so marks_ must not outlast values_.
    qDeleteAll(marks_);
    marks_.clear();
    labels_.clear();
    values_.clear();
}

void ChartSeries::draw(ChartKind kind, const std::vector<ChartPoint>& points)
{
    double total = 0;
    double highest = 0;
    for (const ChartPoint& point : points) {
        labels_ << point.label;
        values_.push_back(point.total);
        total += point.total;
        highest = std::max(highest, point.total);
    }
    const int count = int(points.size());
    if (kind == ChartKind::Pie) {
        for (int i = 0; i < count; ++i) {
            // The legend marker is found by the share text and renamed before the next slice is
            // added; with two slices of 50 %, renaming after the loop could not tell them apart.
            auto* slice = Series3->append(share(values_[i], total), values_[i]);
            slice->setColor(pointColour(i));
            slice->setLabelVisible(true);
            // The legend names the point; the slice shows its share.
            for (QLegendMarker* marker : chart_.legend()->markers(Series3))
                if (marker->type() == QLegendMarker::LegendMarkerTypePie && marker->label() == slice->label())
                    marker->setLabel(labels_[i]);
        }
        Series3->setVisible(true);
        return;
    }

    axisX_->append(labels_);
    // The top is 15 % above the highest total, 230 for 200, before applyNiceNumbers() rounds it;
    // this leaves room for the marks. When the highest is 0 the top is 1, so the range is not
    // empty.
    axisY_->setRange(std::min(0.0, highest), highest > 0 ? highest * 1.15 : 1);
    axisY_->applyNiceNumbers();
    axisX_->setVisible(true);
    axisY_->setVisible(true);
    if (kind == ChartKind::Bars) {
        // Totals 5, 7, 9 become the sets {5,0,0}, {0,7,0} and {0,0,9}. Stacked, the zeros add no
        // height, so each category shows one full-width bar in its own colour.
        for (int i = 0; i < count; ++i) {
            auto* set = new QBarSet(labels_[i]);
            set->setColor(pointColour(i));
            for (int j = 0; j < count; ++j)
                set->append(j == i ? values_[i] : 0);
            Series1->append(set);
        }
        Series1->setVisible(true);
    } else {
        // x is the position of the category, which puts point i over label i.
        for (int i = 0; i < count; ++i) {
            Series2->append(i, values_[i]);
            markers_->append(i, values_[i]);
            markers_->setPointConfiguration(i, {{QXYSeries::PointConfiguration::Color, pointColour(i)}});
        }
        Series2->setVisible(true);
        markers_->setVisible(true);
        for (QLegendMarker* marker : chart_.legend()->markers(markers_))
            marker->setVisible(false);
    }
    for (int i = 0; i < count; ++i) {
        auto* mark = new QGraphicsSimpleTextItem(
            kind == ChartKind::Bars ? share(values_[i], total) : base::reais(values_[i]), &chart_);
        mark->setZValue(10);
        marks_ << mark;
    }
    // The plot area may have changed before the marks existed, so they are placed here too.
    placeMarks();
}

QStringList ChartSeries::marks() const
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem* mark : marks_)
        texts << mark->text();
    for (const QPieSlice* slice : Series3->slices())
        texts << slice->label();
    return texts;
}

// Drawing an empty list shows a series without points, which counts as inactive.
bool ChartSeries::isActive(ChartKind kind) const
{
    switch (kind) {
    case ChartKind::Bars:
        return Series1->isVisible() && Series1->count() > 0;
    case ChartKind::Lines:
        return Series2->isVisible() && Series2->count() > 0;
    case ChartKind::Pie:
        break;
    }
    return Series3->isVisible() && Series3->count() > 0;
}

// Centres each text 4 pixels above its point: for a point at (100, 80), a text of 40 x 12 goes to
// (80, 64).
void ChartSeries::placeMarks()
{
    QAbstractSeries* series = Series1->isVisible() ? static_cast<QAbstractSeries*>(Series1) : Series2;
    for (int i = 0; i < marks_.size(); ++i) {
        const QPointF top = chart_.mapToPosition(QPointF(i, values_[size_t(i)]), series);
        const QRectF box = marks_[i]->boundingRect();
        marks_[i]->setPos(top.x() - box.width() / 2, top.y() - box.height() - 4);
    }
}

} // namespace charts
