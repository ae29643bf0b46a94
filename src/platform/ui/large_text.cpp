#include "platform/ui/large_text.h"

#include "platform/ui/text_line.h"

#include <QCache>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

struct Glyph {
    QPixmap picture; // null for a glyph with no ink (a space)
    QPoint offset; // of the picture from the glyph's whole-pixel place

    void drawAt(QPainter& painter, const QPoint& place) const
    {
        if (!picture.isNull())
            painter.drawPixmap(place + offset, picture);
    }
    qsizetype bytes() const { return 64 + qsizetype(picture.width()) * picture.height() * 4; }
};

// The glyph filled at its sub-pixel place (fx, fy) in the colour on a clear
// picture: each pixel is the colour times the coverage, which is what the
// fill adds to the pixel below, so copying it over gives the fill's pixels.
Glyph drawGlyph(QPainterPath outline, qreal fx, qreal fy, const QColor& colour)
{
    if (outline.isEmpty())
        return {}; // a space
    outline.setFillRule(Qt::WindingFill);
    const QRectF box = outline.controlPointRect().translated(fx, fy);
    const int left = int(std::floor(box.left())) - 1;
    const int top = int(std::floor(box.top())) - 1;
    QImage image(int(std::ceil(box.right())) + 1 - left, int(std::ceil(box.bottom())) + 1 - top,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.translate(fx - left, fy - top);
    p.drawPath(outline);
    p.end();
    return {QPixmap::fromImage(std::move(image)), QPoint(left, top)};
}

// Pictures of the glyphs drawn so far, by font, colour, glyph and sub-pixel
// place; the least used go past a few megabytes.
QCache<QString, Glyph>& glyphs()
{
    static QCache<QString, Glyph> cache(8 * 1024 * 1024);
    return cache;
}

// Outlines of the glyphs by font and glyph, whatever their colour and place:
// the font engine loads and hints an outline at about three times the cost of
// filling it, and a new name on the screen puts known glyphs at new places.
QCache<QString, QPainterPath>& outlines()
{
    static QCache<QString, QPainterPath> cache(256 * 1024); // path elements
    return cache;
}

QPainterPath outlineOf(const QRawFont& font, const QString& fontKey, quint32 index)
{
    const QString key = fontKey + QString::number(index);
    if (const QPainterPath* known = outlines().object(key))
        return *known;
    auto* outline = new QPainterPath(font.pathForGlyph(index));
    const QPainterPath copy = *outline;
    outlines().insert(key, outline, std::max(1, outline->elementCount()));
    return copy;
}

} // namespace

bool drawLargeText(QPainter& painter, const QRect& rect, int flags, const QString& text, const QBrush& ink)
{
    const QFont& font = painter.font();
    // Most text is far below the limit: no layout is made for it (the exact
    // size is the font engine's, checked below).
    if (!painter.device())
        return false;
    const qreal pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * painter.device()->logicalDpiY() / 72.0;
    if (pixels <= glyphCacheLimit() * 0.9)
        return false;
    const TextLine* line = drawableLine(painter, text, flags, ink);
    if (!line)
        return false;
    for (const QGlyphRun& run : line->runs) {
        const qreal size = run.rawFont().pixelSize();
        if (size * size <= glyphCacheLimit() * glyphCacheLimit())
            return false; // Qt's own glyph cache draws it
    }

    const TextPlace where = placeText(*line, rect, flags);
    const QPointF origin = where.origin;
    const bool clip = where.clipped;
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    const QColor colour = ink.color();
    const QString fontKey = font.key();
    for (const QGlyphRun& run : line->runs) {
        const QRawFont raw = run.rawFont();
        const QString outlineKey = QStringLiteral("%1|%2|%3|%4|%5|")
                                       .arg(fontKey, raw.familyName(), raw.styleName())
                                       .arg(raw.pixelSize())
                                       .arg(int(raw.hintingPreference()));
        const QString runKey =
            QStringLiteral("qnglyph|") + outlineKey + QString::number(quint64(colour.rgba64()), 16) + u'|';
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF at = origin + places[i];
            const qreal x = std::floor(at.x());
            const qreal y = std::floor(at.y());
            const int fx = int((at.x() - x) * 64);
            const int fy = int((at.y() - y) * 64);
            const QString key =
                runKey + QString::number(indexes[i]) + u'|' + QString::number(fx) + u'|' + QString::number(fy);
            const QPoint place{int(x), int(y)};
            if (const Glyph* cached = glyphs().object(key)) {
                cached->drawAt(painter, place);
                continue;
            }
            auto* drawn = new Glyph(drawGlyph(outlineOf(raw, outlineKey, indexes[i]), fx / 64.0, fy / 64.0, colour));
            drawn->drawAt(painter, place);
            glyphs().insert(key, drawn, drawn->bytes()); // a picture past the cache's size is dropped at once
        }
    }
    if (clip)
        painter.restore();
    return true;
}

} // namespace ui
