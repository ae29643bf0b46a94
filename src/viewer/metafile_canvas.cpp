/*
 * Turns a prepared page into whole-unit drawing calls on a MetafileCanvas, and supplies picture
 * and pen conversions in GDI's terms. drawPageOnCanvas visits the page items in order, and
 * PageReplay converts each from millimetres, sets the pen, brush or font it needs and then draws.
 * The canvas remembers those settings between items, so each handler must set the ones its shape
 * depends on before drawing.
 */
#include "viewer/metafile_canvas.h"

#include "platform/report/units.h"
#include "viewer/metafile_records.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace viewer {

namespace metafile {

// Returns a 40-byte bitmap header followed by the pixel rows. Painting over white first gives
// transparent parts of the picture a white ground, as the 24-bit format has no alpha.
QByteArray dib24(const QImage& picture)
{
    QImage rgb(picture.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter painter(&rgb);
        painter.drawImage(0, 0, picture);
    }
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16. The
    // padding stays zero from the initial fill of rows.
    const int stride = (rgb.width() * 3 + 3) / 4 * 4;
    Bytes out;
    out.u32(40);
    out.i32(rgb.width());
    out.i32(rgb.height()); // positive: bottom-up
    out.u16(1);
    out.u16(24);
    out.u32(0); // BI_RGB
    out.u32(quint32(stride * rgb.height()));
    out.i32(0);
    out.i32(0);
    out.u32(0);
    out.u32(0);
    QByteArray rows(qsizetype(stride) * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* source = rgb.constScanLine(y);
        char* target = rows.data() + qsizetype(rgb.height() - 1 - y) * stride;
        for (int x = 0; x < rgb.width(); ++x) {
            // Red and blue change places, because the bitmap stores each pixel as blue, green,
            // red.
            target[3 * x] = char(source[3 * x + 2]);
            target[3 * x + 1] = char(source[3 * x + 1]);
            target[3 * x + 2] = char(source[3 * x]);
        }
    }
    out.bytes(rows);
    return out.data();
}

quint32 gdiPenStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::NoPen:
        return 5; // PS_NULL
    case Qt::DashLine:
        return 1; // PS_DASH
    case Qt::DotLine:
        return 2; // PS_DOT
    case Qt::DashDotLine:
        return 3; // PS_DASHDOT
    case Qt::DashDotDotLine:
        return 4; // PS_DASHDOTDOT
    default:
        return 0; // PS_SOLID
    }
}

} // namespace metafile

namespace {

class PageReplay {
public:
    PageReplay(MetafileCanvas& canvas, qreal dpi) : canvas_(canvas), dpi_(dpi), scale_(dpi / report::kMmPerInch) {}

    void operator()(const report::TextRun& t)
    {
        MetaFont font;
        font.face = t.font.family;
        // Points become units: 10 pt at 96 dpi is 13.33, so 13. The measuring font below uses this
        // rounded height too, so line breaks and advances fit the font that is written.
        font.height = std::max(1, int(std::lround(t.font.pointSize * dpi_ / 72.0)));
        font.weight = t.font.bold ? 700 : 400;
        font.italic = t.font.italic;
        font.underline = t.font.underline;
        font.strikeOut = t.font.strikeOut;

        QFont qfont(t.font.family);
        qfont.setPixelSize(font.height);
        qfont.setBold(t.font.bold);
        qfont.setItalic(t.font.italic);
        const QFontMetricsF metrics(qfont);

        const QRect box = map(t.rect);
        const QStringList lines = layoutLines(t.text, metrics, t.wordWrap ? box.width() : -1);
        const qreal lineHeight = metrics.lineSpacing();
        const qreal total = lineHeight * lines.size();
        // y stays fractional and is rounded for each line as it is drawn, so rounding errors do
        // not add up down the box. Text taller than the box starts above it when aligned to the
        // bottom or centre.
        qreal y = box.top();
        if (t.alignment & Qt::AlignBottom)
            y = box.top() + box.height() - total;
        else if (t.alignment & Qt::AlignVCenter)
            y = box.top() + (box.height() - total) / 2;

        canvas_.setFont(font);
        canvas_.setTextColor(t.color);
        for (const QString& line : lines) {
            std::vector<int> advances = advancesOf(line, metrics);
            int width = 0;
            for (int a : advances)
                width += a;
            qreal x = box.left();
            if (t.alignment & Qt::AlignRight)
                x = box.left() + box.width() - width;
            else if (t.alignment & Qt::AlignHCenter)
                x = box.left() + (box.width() - width) / 2.0;
            // An empty line draws nothing but still moves y down by a line.
            if (!line.isEmpty())
                canvas_.text(QPoint(int(std::lround(x)), int(std::lround(y))), line, advances, box, t.clip);
            y += lineHeight;
        }
    }

    void operator()(const report::LineRun& l)
    {
        canvas_.setPen(pen(l.width, l.color, l.style));
        canvas_.line(map(l.line.p1()), map(l.line.p2()));
    }

    void operator()(const report::RectRun& r)
    {
        applyStyle(r.style);
        if (r.radius > 0) {
            // GDI takes the full width and height of the corner ellipse, hence twice the radius.
            const int corner = int(std::lround(2 * r.radius * scale_));
            canvas_.roundRect(map(r.rect), corner, corner);
        } else {
            canvas_.rectangle(map(r.rect));
        }
    }

    void operator()(const report::EllipseRun& e)
    {
        applyStyle(e.style);
        canvas_.ellipse(map(e.rect));
    }

    void operator()(const report::ImageRun& i)
    {
        // Picture data that cannot be decoded is skipped and the rest of the page is still drawn.
        const QImage picture = QImage::fromData(i.data);
        if (!picture.isNull())
            canvas_.image(map(i.rect), picture);
    }

    void operator()(const report::BarsRun& b)
    {
        // Whole metafile units per module, as every output draws bar codes.
        const int unit = int(report::barModulePixels(b.moduleWidth, scale_));
        const QPoint origin = map(b.origin);
        canvas_.setPen(MetaPen{Qt::NoPen, 0, Qt::black});
        canvas_.setBrush(MetaBrush{true, QColor(Qt::black)});
        for (const report::BarsRun::Bar& bar : b.bars) {
            const int top = map(QPointF(b.origin.x(), bar.top)).y();
            const int bottom = map(QPointF(b.origin.x(), bar.bottom)).y();
            // Bars are placed by counting modules from the rounded origin, which keeps equal bars
            // equally wide: with origin 100 and unit 2, a bar with first 3 and modules 2 starts at
            // 106 and is 4 wide. min and abs accept top and bottom in either order.
            canvas_.rectangle(QRect(QPoint(origin.x() + bar.first * unit, std::min(top, bottom)),
                                    QSize(bar.modules * unit, std::abs(bottom - top))));
        }
    }

private:
    QPoint map(const QPointF& mm) const
    {
        return QPoint(int(std::lround(mm.x() * scale_)), int(std::lround(mm.y() * scale_)));
    }
    QRect map(const QRectF& mm) const
    {
        // Each corner is rounded by itself, so boxes that share an edge still meet: at 96 dpi, 1
        // to 2 mm gives 4 to 8 and 2 to 3 mm gives 8 to 11. The exclusive right edge is x() +
        // width(); QRect::right() is one less.
        const QPoint topLeft = map(mm.topLeft());
        const QPoint bottomRight = map(mm.bottomRight());
        return QRect(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
    }
    MetaPen pen(qreal widthMm, const QColor& color, Qt::PenStyle style) const
    {
        // A thin line keeps at least one unit: 0.1 mm at 96 dpi would otherwise round to 0.
        return MetaPen{style, std::max(1, int(std::lround(widthMm * scale_))), color};
    }
    void applyStyle(const report::ShapeStyle& s)
    {
        // Absent pens and hollow brushes get fixed dummy values, so two in a row compare equal and
        // the canvas does not write the setting again.
        canvas_.setPen(s.penWidth > 0 ? pen(s.penWidth, s.penColor, s.penStyle) : MetaPen{Qt::NoPen, 0, Qt::black});
        const bool filled = s.fill.isValid() && s.fill.alpha() > 0;
        canvas_.setBrush(MetaBrush{filled, filled ? s.fill : QColor(Qt::white)});
    }

    // Explicit line breaks, then (when wrapping) words moved to the next
    // line once the line is full.
    static QStringList layoutLines(const QString& text, const QFontMetricsF& metrics, int wrapWidth)
    {
        QString normalised = text;
        // Pairs are replaced before single carriage returns; otherwise each \r\n would count as
        // two breaks.
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalised.replace(u'\r', u'\n');
        const QStringList paragraphs = normalised.split(u'\n');
        if (wrapWidth < 0)
            return paragraphs;
        QStringList lines;
        for (const QString& paragraph : paragraphs) {
            QString line;
            for (const QString& word : paragraph.split(u' ')) {
                const QString candidate = line.isEmpty() ? word : line + u' ' + word;
                // A word goes to a new line only if the current one has text, so a word wider than
                // the box stays whole on its own line and overflows.
                if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > wrapWidth) {
                    lines.append(line);
                    line = word;
                } else {
                    line = candidate;
                }
            }
            lines.append(line);
        }
        return lines;
    }

    // Whole-unit advance of every UTF-16 unit; rounding is carried along so
    // the line keeps its measured width. A surrogate pair's width sits on its
    // first unit.
    static std::vector<int> advancesOf(const QString& line, const QFontMetricsF& metrics)
    {
        std::vector<int> advances(std::size_t(line.size()), 0);
        qreal exact = 0;
        int placed = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i].isLowSurrogate())
                continue;
            const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            exact += metrics.horizontalAdvance(line.mid(i, length));
            const int end = int(std::lround(exact));
            // Each advance is the difference between rounded running totals: three characters of
            // 4.4 end at 4, 9 and 13, giving 4, 5 and 4, where rounding each alone would total 12.
            advances[std::size_t(i)] = end - placed;
            placed = end;
        }
        return advances;
    }

    MetafileCanvas& canvas_;
    qreal dpi_;
    qreal scale_;
};

} // namespace

QSize canvasPageSize(const report::PreparedPage& page, qreal dpi)
{
    return QSize(int(std::lround(report::mmToDots(page.size.width(), dpi))),
                 int(std::lround(report::mmToDots(page.size.height(), dpi))));
}

void drawPageOnCanvas(const report::PreparedPage& page, MetafileCanvas& canvas, qreal dpi)
{
    PageReplay replay(canvas, dpi);
    // Item order is drawing order, so later items cover earlier ones. A new item type needs its
    // own operator() in PageReplay.
    for (const auto& item : page.items)
        std::visit(replay, item);
}

} // namespace viewer
