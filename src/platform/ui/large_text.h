#pragma once
// One line of text in a font past Qt's glyph cache (64 px, QT_MAX_CACHED_GLYPH_SIZE)
// is filled from its glyphs' outlines on every paint: the point of sale's
// product name costs about two million instructions a repaint that way.
// Here each glyph's fill is drawn once per font, colour and sub-pixel place
// into a picture, and copied: the copy blends as the fill does, so the pixels
// are the same. Raising Qt's limit instead is no way out: past it the
// FreeType engine hands the cache no glyph, and the text is not drawn at all.

#include <QString>

class QBrush;

class QPainter;
class QRect;

namespace ui {

// Draws text as QPainter::drawText(rect, flags, text) would, with the
// painter's font and a pen of the ink; false (nothing drawn) when the text,
// the font, the ink or the painter is not one this covers, and the caller
// draws it as usual.
bool drawLargeText(QPainter& painter, const QRect& rect, int flags, const QString& text, const QBrush& ink);

} // namespace ui
