/*
 * Lays a text out once and then draws its glyph runs directly. drawTextLine asks drawableLine
 * whether the painter, ink and text qualify; that takes the layout from the cache behind textLine,
 * and placeText turns rectangle and flags into an origin. A refusal at any stage comes before the
 * painter is touched, so the caller can still draw the usual way. The cache is shared by all
 * callers and has no locking.
 */
#include "platform/ui/text_line.h"

#include "platform/ui/exact_copy.h"
#include "platform/ui/plain_line.h"

#include <QBrush>
#include <QCache>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

#include <optional>

namespace ui {

namespace {

// The resolution is part of the key because a font sized in points gives different glyph sizes on
// devices of different dpi.
struct LineKey {
    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY);
}

// Labels show a few hundred texts; a null entry stands for a text that is
// not one line. The layouts hold font engines: they go when the application
// does, before Qt's fonts.
QCache<LineKey, std::optional<TextLine>>& keptLines()
{
    // The cache object itself is never deleted, only emptied by the post routine, so a call during
    // late shutdown still finds a valid object.
    static auto* lines = [] {
        qAddPostRoutine([] { keptLines().clear(); });
        return new QCache<LineKey, std::optional<TextLine>>(2000);
    }();
    return *lines;
}

// Where Qt puts a value on its 1/64-pixel grid (QFixed::fromReal: cut, not rounded).
qreal onGrid(qreal value)
{
    // For example 2.3 * 64 = 147.2 is cut to 147, which gives 2.296875. The cast cuts towards
    // zero, so negative values move up.
    return int(value * 64) / 64.0;
}

} // namespace

bool isOneLineOfText(const QString& text, int flags)
{
    if (text.isEmpty() || !isPlainLine(text))
        return false;
    if (flags
        & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::AlignJustify
           | Qt::TextForceRightToLeft))
        return false;
    // Without a forced direction the text follows the application's layout direction, whereas
    // textLine lays out left to right.
    if (!(flags & Qt::TextForceLeftToRight) && QGuiApplication::layoutDirection() != Qt::LeftToRight)
        return false;
    const bool mnemonic = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    return !(mnemonic && text.contains(u'&'));
}

// The cache owns the result: use the pointer at once and don't keep it, since a later call with a
// new text may evict the entry.
const TextLine* textLine(const QString& text, const QFont& font, const QPaintDevice* device)
{
    QCache<LineKey, std::optional<TextLine>>& lines = keptLines();
    LineKey key{text, font, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
    // A kept entry without a value is a remembered refusal, so such a text isn't laid out again.
    if (const auto* kept = lines.object(key))
        return kept->has_value() ? &**kept : nullptr;

    auto* laid = new std::optional<TextLine>;
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width is large enough that only a line break in the text itself would end the line; a
    // valid second line below then means the text is not one line.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (oneLine) {
        TextLine made{layout.glyphRuns(), line.ascent() + line.descent(), line.naturalTextWidth(),
                      line.horizontalAdvance()};
        if (!made.runs.isEmpty())
            *laid = std::move(made);
    }
    lines.insert(key, laid);
    return laid->has_value() ? &**laid : nullptr;
}

// The ink width decides whether the text is clipped, the advance where it starts. Right-aligned in
// a rectangle 100 wide, a line of width 40 and advance 42 has its bounds at 60 but its origin at
// 58. A line taller than the rectangle gets a negative top when centred and so counts as clipped.
TextPlace placeText(const TextLine& line, const QRect& rect, int flags)
{
    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = rect.height() - line.height;
    else if (flags & Qt::AlignVCenter)
        top = (rect.height() - line.height) / 2;
    qreal blockLeft = 0;
    qreal lineLeft = 0;
    if (flags & Qt::AlignRight) {
        blockLeft = rect.width() - line.width;
        lineLeft = rect.width() - line.advance;
    } else if (flags & Qt::AlignHCenter) {
        blockLeft = (rect.width() - line.width) / 2;
        lineLeft = (rect.width() - line.advance) / 2;
    }
    const QRectF bounds(rect.x() + blockLeft, rect.y() + top, line.width, line.height);
    return {QPointF(onGrid(rect.x() + lineLeft), onGrid(rect.y() + top)),
            !(flags & Qt::TextDontClip) && !QRectF(rect).contains(bounds)};
}

qreal glyphCacheLimit()
{
    // Read once per process; an unset, non-numeric or non-positive variable gives 64.
    static const int limit = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set > 0 ? set : 64;
    }();
    return limit;
}

const TextLine* drawableLine(const QPainter& painter, const QString& text, int flags, const QBrush& ink)
{
    const QFont& font = painter.font();
    // The device is tested first because textLine needs its resolution, and the checks on flags
    // and font spare refused texts a layout.
    if (!painter.device() || !isOneLineOfText(text, flags) || !copiesExactly(painter) || ink.style() != Qt::SolidPattern
        || !painter.testRenderHint(QPainter::TextAntialiasing) || (font.styleStrategy() & QFont::NoAntialias)
        || font.underline() || font.strikeOut() || font.overline())
        return nullptr;
    const TextLine* line = textLine(text, font, painter.device());
    if (!line)
        return nullptr;
    // Right-to-left letters form such runs even though the layout's direction is left to right.
    for (const QGlyphRun& run : line->runs)
        if (run.isRightToLeft())
            return nullptr;
    return line;
}

bool drawTextLine(QPainter& painter, const QRect& rect, int flags, const QString& text, const QBrush& ink)
{
    const TextLine* line = drawableLine(painter, text, flags, ink);
    if (!line)
        return false;
    // Every run is checked before the first is drawn, so a fallback font that is too large can't
    // leave half a text behind. With the limit at 64, a size of 64 passes and 65 is refused.
    for (const QGlyphRun& run : line->runs) {
        const qreal size = run.rawFont().pixelSize();
        if (size * size > glyphCacheLimit() * glyphCacheLimit())
            return false;
    }
    const TextPlace place = placeText(*line, rect, flags);
    const QPen pen = painter.pen();
    painter.setPen(QPen(ink, pen.widthF()));
    if (place.clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : line->runs)
        painter.drawGlyphRun(place.origin, run);
    if (place.clipped)
        painter.restore();
    // The restore above brings back only the ink pen, which was set before the save, so the
    // caller's pen is put back here in both cases.
    painter.setPen(pen);
    return true;
}

} // namespace ui
