#pragma once
// One line of text laid out and placed in a rectangle as
// QPainter::drawText(rect, flags, text) lays it out and places it, the
// layout kept per text, font and resolution: drawing its glyphs at the place
// gives Qt's pixels without laying the text out again on every paint.

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QBrush;
class QFont;
class QPaintDevice;
class QPainter;
class QRect;

namespace ui {

struct TextLine {
    QList<QGlyphRun> runs; // from the line's top left at 0, 0
    qreal height = 0; // ascent and descent
    qreal width = 0; // the ink's natural width
    qreal advance = 0; // what alignment moves
};

// A single left-to-right line with nothing Qt lays out specially: a plain
// line (so expanding tabs changes nothing), no mnemonic, no wrapping or
// justifying, no other direction.
bool isOneLineOfText(const QString& text, int flags);

// The text laid out in the font on the device; nullptr when it takes more
// than one line or has no glyphs.
const TextLine* textLine(const QString& text, const QFont& font, const QPaintDevice* device);

struct TextPlace {
    QPointF origin; // where the line's top left goes
    bool clipped = false; // reaches past the rectangle, which clips it
};
TextPlace placeText(const TextLine& line, const QRect& rect, int flags);

// Glyphs at most this many pixels high come from Qt's glyph cache; larger
// ones Qt fills from their outlines (its own rule, the same variable).
qreal glyphCacheLimit();

// The painter's text laid out for drawing its glyphs with the ink as
// QPainter::drawText would; nullptr when the text, the font, the ink or the
// painter is not one that gives the same pixels that way.
const TextLine* drawableLine(const QPainter& painter, const QString& text, int flags, const QBrush& ink);

// Draws text within Qt's glyph cache as QPainter::drawText(rect, flags, text)
// would, with the painter's font and a pen of the ink, from the kept layout;
// false (nothing drawn) when the text, the font, the ink or the painter is
// not one this covers, and the caller draws it as usual.
bool drawTextLine(QPainter& painter, const QRect& rect, int flags, const QString& text, const QBrush& ink);

} // namespace ui
