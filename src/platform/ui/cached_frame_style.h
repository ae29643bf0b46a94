#pragma once
// The application's style with the line-edit panel painted from a picture.
// Fusion strokes the panel's frame as an antialiased rounded rectangle on
// every paint, about half a million instructions a field; the picture is the
// same pixels, drawn once per size, state and palette and then copied.
// Text too large for Qt's glyph cache is drawn from pictures of its glyphs
// (large_text.h). Tall scroll bars are painted in bands, on this thread alone.

#include <QPixmap>
#include <QProxyStyle>

#include <functional>

namespace ui {

class CachedFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the given style (owned), or the platform's default when null.
    explicit CachedFrameStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // Pictures drawn so far (each miss of the cache draws one).
    int picturesDrawn() const { return picturesDrawn_; }

private:
    // The picture under key, drawn at the origin of a transparent one of
    // size when the cache has none.
    QPixmap cachedPicture(const QString& key, QSize size, const std::function<void(QPainter&)>& draw) const;

    mutable int picturesDrawn_ = 0;
};

// Puts CachedFrameStyle over the application's style.
void useCachedFrameStyle();

} // namespace ui
