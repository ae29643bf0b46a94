/*
 * Draws prepared pages, measured in millimetres, with a QPainter at any scale. A visitor replays
 * the page's items in order and remembers the font and text pen it last set, so that runs which
 * look alike don't set them again. Fitting a page into a rectangle and rendering it to an image
 * both work out a scale and then go through the same paintPage().
 */
#include "platform/report/page_painter.h"

#include "platform/report/units.h"

#include <QPaintDevice>

#include <cmath>
#include <optional>

namespace report {

namespace {

class Replay {
public:
    Replay(QPainter& painter, qreal dotsPerMm, QPointF origin) : p_(painter), scale_(dotsPerMm), origin_(origin)
    {
        const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
        // Point sizes are turned into dots by the device at its own dpi; the
        // page asks for dotsPerMm, so scale the points by the difference.
        fontScale_ = scale_ * kMmPerInch / (deviceDpi > 0 ? deviceDpi : 96);
    }

    void operator()(const TextRun& t)
    {
        // A page's texts share a few fonts: making and setting one per run
        // cost more than drawing it.
        if (!font_ || !(*font_ == t.font)) {
            QFont font = t.font.toQFont();
            font.setPointSizeF(t.font.pointSize * fontScale_);
            p_.setFont(font);
            // Points into the page's own item, so the page must outlive this object.
            font_ = &t.font;
        }
        if (!textPen_ || *textPen_ != t.color) {
            p_.setPen(t.color);
            textPen_ = t.color;
        }
        int flags = t.alignment;
        if (t.wordWrap)
            flags |= Qt::TextWordWrap;
        // Qt clips text to its rectangle unless told otherwise.
        if (!t.clip)
            flags |= Qt::TextDontClip;
        p_.drawText(map(t.rect), flags, t.text);
    }
    void operator()(const LineRun& l)
    {
        // The pen is about to change, so the next text must set its own again, even in the same
        // colour.
        textPen_.reset();
        p_.setPen(pen(l.width, l.color, l.style));
        p_.drawLine(QLineF(map(l.line.p1()), map(l.line.p2())));
    }
    void operator()(const RectRun& r)
    {
        applyStyle(r.style);
        if (r.radius > 0)
            p_.drawRoundedRect(map(r.rect), r.radius * scale_, r.radius * scale_);
        else
            p_.drawRect(map(r.rect));
    }
    void operator()(const EllipseRun& e)
    {
        applyStyle(e.style);
        p_.drawEllipse(map(e.rect));
    }
    void operator()(const ImageRun& i)
    {
        // Pictures are decoded at each drawing; one that can't be decoded is skipped.
        QImage image = QImage::fromData(i.data);
        if (!image.isNull())
            p_.drawImage(map(i.rect), image);
    }
    void operator()(const BarsRun& b)
    {
        // In device pixels, whatever the painter's own transform (a zoomed
        // preview): each module a whole number of them.
        p_.save();
        const QTransform device = drawInDevicePixels(p_);
        const QPointF origin = device.map(map(b.origin));
        // The painter's own zoom, m11, counts towards the module width, and abs() keeps it
        // positive in a mirrored view.
        const qreal unit = barModulePixels(b.moduleWidth, scale_ * std::abs(device.m11()));
        const qreal x0 = std::round(origin.x());
        p_.setRenderHint(QPainter::Antialiasing, false);
        for (const BarsRun::Bar& bar : b.bars) {
            const qreal top = std::round(device.map(map(QPointF(b.origin.x(), bar.top))).y());
            const qreal bottom = std::round(device.map(map(QPointF(b.origin.x(), bar.bottom))).y());
            // Bars are placed by module number from one rounded start, so rounding errors don't
            // add up: with x0 = 100 and unit = 3, a single module at position 2 covers 106 to 109.
            // min() and abs() keep the rectangle upright when the vertical axis is flipped.
            p_.fillRect(
                QRectF(x0 + bar.first * unit, std::min(top, bottom), bar.modules * unit, std::abs(bottom - top)),
                Qt::black);
        }
        // Brings back the font and pen from before save(), so what font_ and textPen_ remember
        // still holds.
        p_.restore();
    }

private:
    QPointF map(const QPointF& mm) const { return origin_ + mm * scale_; }
    QRectF map(const QRectF& mm) const { return QRectF(map(mm.topLeft()), mm.size() * scale_); }

    QPen pen(qreal widthMm, const QColor& color, Qt::PenStyle style) const
    {
        // At least one unit wide, so thin lines don't vanish at small scales. Flat caps keep a
        // line from running past its end points.
        QPen result(color, std::max<qreal>(widthMm * scale_, 1.0), style);
        result.setCapStyle(Qt::FlatCap);
        result.setJoinStyle(Qt::MiterJoin);
        return result;
    }
    void applyStyle(const ShapeStyle& s)
    {
        textPen_.reset();
        // A width of 0 means no outline here, unlike in a LineRun, which still gets the minimum
        // width from pen().
        p_.setPen(s.penWidth > 0 ? pen(s.penWidth, s.penColor, s.penStyle) : QPen(Qt::NoPen));
        p_.setBrush(s.fill.isValid() && s.fill.alpha() > 0 ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    }

    QPainter& p_;
    qreal scale_;
    QPointF origin_;
    qreal fontScale_ = 1;
    const FontSpec* font_ = nullptr; // of the page, set on the painter
    std::optional<QColor> textPen_; // the pen is a text's of this colour
};

} // namespace

QTransform drawInDevicePixels(QPainter& painter)
{
    // The device transform is the world transform followed by the widget's
    // place on its window; undo both.
    const QTransform device = painter.deviceTransform();
    // With world transform W and the rest R, the device transform is W * R. The new world
    // transform is its inverse times W, which leaves just the inverse of R, so drawing coordinates
    // become device pixels. The painter stays changed: callers save and restore it, and map their
    // points with the returned transform.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    return device;
}

void paintPage(QPainter& painter, const PreparedPage& page, qreal dotsPerMm, QPointF origin)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    Replay replay(painter, dotsPerMm, origin);
    // The same visitor serves all items, since its memory of font and pen has to carry over from
    // one to the next.
    for (const auto& item : page.items)
        std::visit(replay, item);
    painter.restore();
}

void paintPageInto(QPainter& painter, const PreparedPage& page, const QRectF& target)
{
    // An empty page would divide by zero below.
    if (page.size.isEmpty())
        return;
    // The smaller ratio lets the whole page fit: 200 x 300 into 400 x 300 gives a scale of 1, and
    // the spare width puts 100 on either side.
    const qreal scale = std::min(target.width() / page.size.width(), target.height() / page.size.height());
    const QSizeF drawn = page.size * scale;
    const QPointF origin =
        target.topLeft() + QPointF((target.width() - drawn.width()) / 2, (target.height() - drawn.height()) / 2);
    paintPage(painter, page, scale, origin);
}

QImage renderPage(const PreparedPage& page, qreal dpi, QImage::Format format)
{
    const QSize size(qRound(mmToDots(page.size.width(), dpi)), qRound(mmToDots(page.size.height(), dpi)));
    QImage image(size, format);
    // An inch is 0.0254 m, so 300 dpi is 11811 dots per metre. This must be set before painting,
    // because the font scale is worked out from the image's logical dpi.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised pixels, and the page's items don't paint a background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter, page, dpi / kMmPerInch);
    return image;
}

} // namespace report
