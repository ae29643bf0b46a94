#include "platform/ui/cached_frame_style.h"

#include "platform/ui/exact_copy.h"
#include "platform/ui/large_text.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <cstring>

namespace ui {

namespace {

// Everything the panel's pixels depend on. Fusion's panel reads neither the
// widget nor any state outside the option, so the option alone is the key.
struct PanelKey {
    char tag[8];
    int width;
    int height;
    quint32 state;
    int lineWidth;
    int midLineWidth;
    quint32 features;
    quint32 frameShape;
    int direction;
    quint64 colours[QPalette::NColorRoles];
};

QString panelKey(const QStyleOptionFrame& frame)
{
    PanelKey key;
    std::memset(&key, 0, sizeof key); // the padding is part of the key
    std::memcpy(key.tag, "qnpanel", 8);
    key.width = frame.rect.width();
    key.height = frame.rect.height();
    key.state = quint32(frame.state.toInt());
    key.lineWidth = frame.lineWidth;
    key.midLineWidth = frame.midLineWidth;
    key.features = quint32(frame.features.toInt());
    key.frameShape = quint32(frame.frameShape);
    key.direction = int(frame.direction);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        key.colours[role] = frame.palette.color(QPalette::ColorRole(role)).rgba64();
    return QString::fromLatin1(reinterpret_cast<const char*>(&key), qsizetype(sizeof key));
}

// The picture gives the same pixels only where a copy does (exact_copy.h).
bool paintsLikePicture(const QStyleOptionFrame& frame, const QPainter& painter)
{
    return frame.lineWidth > 0 && frame.palette.base().style() == Qt::SolidPattern && copiesExactly(painter);
}

} // namespace

CachedFrameStyle::CachedFrameStyle(QStyle* base) : QProxyStyle(base) {}

void CachedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* frame = element == PE_PanelLineEdit ? qstyleoption_cast<const QStyleOptionFrame*>(option) : nullptr;
    // Only Fusion's panel is known to depend on nothing but the option (no
    // animation, no look at the widget).
    if (!frame || !painter || frame->rect.isEmpty()
        || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0
        || !paintsLikePicture(*frame, *painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QString key = panelKey(*frame);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(frame->rect.size());
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTo(0, 0);
        QPainter picturePainter(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &picturePainter, widget);
        picturePainter.end();
        ++picturesDrawn_;
        // The cache drops the least used pictures past its limit.
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

void CachedFrameStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                    bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    // Enabled text in its role's colour is all QStyle draws with drawText.
    if (!painter || !enabled || textRole == QPalette::NoRole) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPen saved = painter->pen();
    painter->setPen(QPen(palette.brush(textRole), saved.widthF()));
    const bool drawn = drawLargeText(*painter, rect, flags, text);
    painter->setPen(saved);
    if (!drawn)
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void useCachedFrameStyle()
{
    // A fresh copy of the style the application would use (its -style
    // argument and QT_STYLE_OVERRIDE included).
    QApplication::setStyle(new CachedFrameStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace ui
