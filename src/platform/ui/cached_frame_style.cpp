#include "platform/ui/cached_frame_style.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <cmath>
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

bool integral(qreal value)
{
    return value == std::floor(value);
}

// The picture gives the same pixels only where the panel would land on whole
// pixels of a raster device, unscaled (so at a pixel ratio of 1), blended
// plainly; anything else (a printer, a scaled screen) is drawn as it is.
bool paintsLikePicture(const QStyleOptionFrame& frame, QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster && frame.lineWidth > 0
        && frame.palette.base().style() == Qt::SolidPattern && transform.type() <= QTransform::TxTranslate
        && integral(transform.dx()) && integral(transform.dy()) && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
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

void useCachedFrameStyle()
{
    // A fresh copy of the style the application would use (its -style
    // argument and QT_STYLE_OVERRIDE included).
    QApplication::setStyle(new CachedFrameStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace ui
