/*
 * Records painting as page primitives in millimetres. QPainter asks the device for its engine and
 * metrics, then sends state changes and draw calls to RecordingEngine, which applies the painter's
 * transform, converts dots to millimetres and adds the page origin. Device and engine append to
 * the same caller-owned vector, so bars from recordBars and painted items keep their drawing
 * order. That vector must outlive the device.
 */
#include "platform/report/recording_device.h"

#include <QPainter>

#include "platform/report/units.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

namespace report {

// Declares all features, so QPainter hands over untransformed coordinates and the engine has to
// apply the transform itself, which map() does.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine(qreal dpi, QPointF originMm, std::vector<Primitive>& out)
        : QPaintEngine(QPaintEngine::AllFeatures), dpi_(dpi), origin_(originMm), out_(out)
    {}

    bool begin(QPaintDevice* device) override
    {
        // Kept for drawTextItem, whose font metrics must be those of this device's resolution.
        device_ = device;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Draw calls carry no pen, brush or transform, so the last ones are remembered; only the
        // parts flagged dirty are read and the others keep their value.
        const auto dirty = state.state();
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & DirtyBrush)
            brush_ = state.brush();
        if (dirty & DirtyTransform)
            transform_ = state.transform();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            addRect(QPolygonF(rects[i]));
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (pen_.style() == Qt::NoPen)
            return;
        for (int i = 0; i < count; ++i)
            out_.push_back(
                LineRun{QLineF(map(lines[i].p1()), map(lines[i].p2())), penWidthMm(), pen_.color(), pen_.style()});
    }

    void drawEllipse(const QRectF& rect) override
    {
        // The ellipse is kept by the bounds of its mapped box, so a scaled or moved painter gives
        // the right size and place.
        out_.push_back(EllipseRun{map(QPolygonF(rect)).boundingRect(), style()});
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        // Tested after the transform: a square turned by 45 degrees is no longer a rectangle for
        // the page, one that is only scaled or moved still is.
        if (mode != PolylineMode && isRectangle(transform_.map(polygon))) {
            addRect(polygon);
            return;
        }
        // Polygons arrive without their closing edge. Three points become four here, from which
        // outline() makes the three sides of a triangle; a polyline stays open.
        if (mode != PolylineMode && !polygon.isClosed())
            polygon << polygon.first();
        outline(polygon);
    }

    void drawPath(const QPainterPath& path) override
    {
        // Curves come out of toSubpathPolygons as short straight segments, and each subpath is
        // judged by itself, so one path can give both rectangles and lines.
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            if (isRectangle(transform_.map(polygon)))
                addRect(polygon);
            else
                outline(polygon);
        }
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Only the source part is stored, widened to whole pixels by toAlignedRect. PNG is
        // lossless, so the pixels survive unchanged.
        image.copy(source.toAlignedRect()).save(&buffer, "PNG");
        out_.push_back(ImageRun{map(QPolygonF(rect)).boundingRect(), png});
    }

    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QString text = item.text();
        const QFont font = item.font();
        // Each word keeps the place the text layout gave it: drawn at another
        // resolution a long run grows or shrinks with the font's hinting and
        // would eat the space before the next run (a bold word) or double it.
        // Underlined and struck-out text stays whole, its line unbroken.
        if (font.underline() || font.strikeOut() || !text.contains(QLatin1Char(' '))) {
            addText(point.x(), item.width(), point.y(), item, text);
            return;
        }
        // Built for the device, since a font's point size gives different widths in dots at
        // another resolution.
        const QFontMetricsF metrics(font, device_);
        qsizetype start = 0;
        while (start < text.size()) {
            while (start < text.size() && text.at(start) == QLatin1Char(' '))
                ++start;
            qsizetype end = start;
            while (end < text.size() && text.at(end) != QLatin1Char(' '))
                ++end;
            if (end > start) {
                // The advance of everything before the word, spaces included, gives its place: in
                // "ab cd" the second word starts at 3, so its x is the start plus the width of "ab
                // ". Runs of spaces leave no item of their own, and trailing ones end the loop
                // without a word.
                const qreal x = point.x() + metrics.horizontalAdvance(text.left(start));
                addText(x, metrics.horizontalAdvance(text.mid(start, end - start)), point.y(), item,
                        text.mid(start, end - start));
            }
            start = end;
        }
    }

    QPaintDevice* device_ = nullptr;

private:
    void addText(qreal x, qreal width, qreal baseline, const QTextItem& item, const QString& text)
    {
        // The y given by Qt is the baseline, not the top: with baseline 100, ascent 30 and descent
        // 10 the box runs from 70 to 110.
        const QRectF box(x, baseline - item.ascent(), width, item.ascent() + item.descent());
        TextRun run;
        run.rect = map(QPolygonF(box)).boundingRect();
        run.text = text;
        run.font = FontSpec::fromQFont(item.font(), dpi_);
        // Qt draws text in the pen's colour; the brush plays no part.
        run.color = pen_.color();
        run.clip = false;
        out_.push_back(run);
    }

    QPointF map(const QPointF& dots) const
    {
        const QPointF device = transform_.map(dots);
        // The origin is added last and in millimetres, so the painter's scaling never moves the
        // element on the page. At 600 dpi and an origin of x = 10, dot 600 lands at 10 + 25.4 =
        // 35.4 mm.
        return origin_ + QPointF(dotsToMm(device.x(), dpi_), dotsToMm(device.y(), dpi_));
    }
    QPolygonF map(const QPolygonF& polygon) const
    {
        QPolygonF result;
        for (const QPointF& p : polygon)
            result << map(p);
        return result;
    }
    qreal penWidthMm() const
    {
        // A pen of width 0 is Qt's hairline, one dot at any scale; taken literally it would give a
        // line without width.
        const qreal dots = pen_.widthF() > 0 ? pen_.widthF() * transform_.m11() : 1;
        return dotsToMm(dots, dpi_);
    }
    ShapeStyle style() const
    {
        ShapeStyle s;
        // "No pen" is recorded as width 0 with a solid style, so Qt::NoPen itself never reaches a
        // ShapeStyle. A hairline stays distinct from it because penWidthMm gives it one dot.
        s.penWidth = pen_.style() == Qt::NoPen ? 0 : penWidthMm();
        s.penColor = pen_.color();
        s.penStyle = pen_.style() == Qt::NoPen ? Qt::SolidLine : pen_.style();
        if (brush_.style() != Qt::NoBrush)
            s.fill = brush_.color();
        return s;
    }
    // True for four corners, with or without the repeated closing point, when each side is
    // horizontal or vertical; a side along which both x and y change rules it out.
    static bool isRectangle(const QPolygonF& polygon)
    {
        QPolygonF p = polygon;
        if (p.size() == 5 && p.first() == p.last())
            p.removeLast();
        if (p.size() != 4)
            return false;
        for (int i = 0; i < 4; ++i) {
            const QPointF a = p[i], b = p[(i + 1) % 4];
            // qFuzzyCompare is relative and fails when one value is 0 and the other nearly so;
            // adding 1 to both lets sides along an axis pass.
            if (!qFuzzyCompare(a.x() + 1, b.x() + 1) && !qFuzzyCompare(a.y() + 1, b.y() + 1))
                return false;
        }
        return true;
    }
    void addRect(const QPolygonF& polygon)
    {
        const QRectF rect = map(polygon).boundingRect();
        out_.push_back(RectRun{rect, style()});
    }
    void outline(const QPolygonF& polygon)
    {
        if (pen_.style() == Qt::NoPen)
            return;
        for (int i = 0; i + 1 < polygon.size(); ++i)
            out_.push_back(
                LineRun{QLineF(map(polygon[i]), map(polygon[i + 1])), penWidthMm(), pen_.color(), pen_.style()});
    }

    qreal dpi_;
    QPointF origin_;
    std::vector<Primitive>& out_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

RecordingDevice::RecordingDevice(QSizeF sizeMm, qreal dpi, QPointF originMm, std::vector<Primitive>& out)
    : sizeMm_(sizeMm),
      dpi_(dpi),
      originMm_(originMm),
      out_(out),
      engine_(std::make_unique<RecordingEngine>(dpi, originMm, out))
{}

// Goes past QPainter, so its transform is not applied: the caller must pass final device dots.
// Tops and bottoms become absolute page heights; with an origin of y = 50 at 600 dpi, 0 and 600
// turn into 50 and 75.4 mm. The bars' other fields stay as given.
void RecordingDevice::recordBars(QPointF originDots, qreal moduleDots, std::vector<BarsRun::Bar> barsInDots)
{
    BarsRun run;
    run.origin = originMm_ + QPointF(dotsToMm(originDots.x(), dpi_), dotsToMm(originDots.y(), dpi_));
    run.moduleWidth = dotsToMm(moduleDots, dpi_);
    for (BarsRun::Bar& bar : barsInDots) {
        bar.top = originMm_.y() + dotsToMm(bar.top, dpi_);
        bar.bottom = originMm_.y() + dotsToMm(bar.bottom, dpi_);
    }
    run.bars = std::move(barsInDots);
    out_.push_back(std::move(run));
}

RecordingDevice* recordingDevice(QPainter& painter)
{
    // An inactive painter has a null device, for which the cast gives null as well.
    return dynamic_cast<RecordingDevice*>(painter.device());
}

// Defined here because unique_ptr needs the complete RecordingEngine to delete it, and the header
// only declares that class.
RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const
{
    // The device keeps ownership; QPainter only borrows the engine.
    return engine_.get();
}

QRectF RecordingDevice::rectInDots() const
{
    return QRectF(0, 0, mmToDots(sizeMm_.width(), dpi_), mmToDots(sizeMm_.height(), dpi_));
}

// Qt wants whole numbers, so sizes are rounded and held to at least 1: a canvas 0.3 mm high would
// otherwise report 0. rectInDots gives the exact size instead.
int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return qMax(1, qRound(mmToDots(sizeMm_.width(), dpi_)));
    case PdmHeight:
        return qMax(1, qRound(mmToDots(sizeMm_.height(), dpi_)));
    case PdmWidthMM:
        return qMax(1, qRound(sizeMm_.width()));
    case PdmHeightMM:
        return qMax(1, qRound(sizeMm_.height()));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return qRound(dpi_);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects this ratio multiplied by its fixed-point scale, so the bare scale means a
        // ratio of 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace report
