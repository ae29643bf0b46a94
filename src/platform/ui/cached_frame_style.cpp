#include "platform/ui/cached_frame_style.h"

#include "platform/ui/exact_copy.h"
#include "platform/ui/large_text.h"
#include "platform/ui/text_line.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace ui {

namespace {

// Everything the panel's pixels depend on. Fusion's panel reads neither the
// widget nor any state outside the option, so the option alone is the key.
// A picture's key: the option's size, state, direction and colours, and what
// else of it the picture depends on.
QString pictureKey(const char (&tag)[8], const QStyleOption& option, std::initializer_list<qint32> more)
{
    struct {
        char tag[8];
        qint32 width, height;
        quint32 state;
        qint32 direction;
        qint32 more[4];
        quint64 colours[QPalette::NColorRoles];
    } key;
    Q_ASSERT(more.size() <= std::size(key.more));
    std::memset(&key, 0, sizeof key); // the padding is part of the key
    std::memcpy(key.tag, tag, sizeof key.tag);
    key.width = option.rect.width();
    key.height = option.rect.height();
    key.state = quint32(option.state.toInt());
    key.direction = qint32(option.direction);
    std::copy(more.begin(), more.end(), key.more);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        key.colours[role] = option.palette.color(QPalette::ColorRole(role)).rgba64();
    return QString::fromLatin1(reinterpret_cast<const char*>(&key), qsizetype(sizeof key));
}

QString panelKey(const QStyleOptionFrame& frame)
{
    return pictureKey("qnpanel", frame,
                      {frame.lineWidth, frame.midLineWidth, qint32(frame.features.toInt()), qint32(frame.frameShape)});
}

// The picture gives the same pixels only where a copy does (exact_copy.h).
bool paintsLikePicture(const QStyleOptionFrame& frame, const QPainter& painter)
{
    return frame.lineWidth > 0 && frame.palette.base().style() == Qt::SolidPattern && copiesExactly(painter);
}

constexpr int kSample = 8; // side of the picture a plain frame is read from

// The colour of a frame that is a one-pixel outline of one opaque colour
// around nothing, read from the frame drawn small; none when it is anything
// else (then it is drawn as it is).
std::optional<QRgb> outlineColour(const QStyle& style, const QStyleOptionFrame& frame)
{
    QImage sample(kSample, kSample, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    QStyleOptionFrame small = frame;
    small.rect = QRect(0, 0, kSample, kSample);
    QPainter painter(&sample);
    style.drawPrimitive(QStyle::PE_Frame, &small, &painter, nullptr);
    painter.end();
    const QRgb colour = sample.pixel(0, 0);
    if (qAlpha(colour) != 255)
        return std::nullopt;
    for (int y = 0; y < kSample; ++y) {
        for (int x = 0; x < kSample; ++x) {
            const bool edge = x == 0 || y == 0 || x == kSample - 1 || y == kSample - 1;
            if (sample.pixel(x, y) != (edge ? colour : QRgb(0)))
                return std::nullopt;
        }
    }
    return colour;
}

// Fusion strokes the plain frame (a grid's, a text box's) with a pen of
// width 1 that is not cosmetic, the slow way: about 160,000 instructions
// for a grid. Its four sides filled give the same pixels.
bool drawPlainFrame(const QStyle& base, const QStyleOptionFrame& frame, QPainter& painter, int& picturesDrawn)
{
    static QHash<QString, std::optional<QRgb>> colours;
    QStyleOptionFrame sized = frame;
    sized.rect = QRect(0, 0, kSample, kSample);
    const QString key = panelKey(sized);
    auto found = colours.constFind(key);
    if (found == colours.cend()) {
        if (colours.size() > 256)
            colours.clear();
        found = colours.insert(key, outlineColour(base, frame));
        ++picturesDrawn;
    }
    if (!*found)
        return false;
    const QColor colour = QColor::fromRgb(**found);
    const QRect& r = frame.rect;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    if (r.height() > 1)
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    if (r.height() > 2) {
        painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
        if (r.width() > 1)
            painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
    }
    return true;
}

} // namespace

CachedFrameStyle::CachedFrameStyle(QStyle* base) : QProxyStyle(base) {}

QPixmap CachedFrameStyle::cachedPicture(const QString& key, QSize size,
                                        const std::function<void(QPainter&)>& draw) const
{
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    painter.end();
    ++picturesDrawn_;
    // The cache drops the least used pictures past its limit.
    QPixmapCache::insert(key, picture);
    return picture;
}

void CachedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* frame = element == PE_PanelLineEdit || element == PE_Frame
        ? qstyleoption_cast<const QStyleOptionFrame*>(option)
        : nullptr;
    // Only Fusion's panel and plain frame are known to depend on nothing but
    // the option (no animation, no look at the widget but a combo box's list).
    if (!frame || !painter || frame->rect.isEmpty()
        || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0
        || !paintsLikePicture(*frame, *painter) || (widget && widget->inherits("QComboBoxPrivateContainer"))) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (element == PE_Frame) {
        if (!drawPlainFrame(*baseStyle(), *frame, *painter, picturesDrawn_))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionFrame atOrigin = *frame;
    atOrigin.rect.moveTo(0, 0);
    const QPixmap picture = cachedPicture(panelKey(*frame), frame->rect.size(), [&](QPainter& p) {
        QProxyStyle::drawPrimitive(element, &atOrigin, &p, widget);
    });
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

namespace {

// Everything a scroll bar's groove depends on: the bar's size and look, not
// where its handle stands.
QString grooveKey(const QStyleOptionSlider& bar)
{
    return pictureKey("qngroov", bar, {qint32(bar.activeSubControls.toInt()), qint32(bar.orientation)});
}

} // namespace

void CachedFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    // Qt's raster engine hands every fill of 96 rows or more to its thread
    // pool in pieces and waits for them: a tall scroll bar's groove and
    // handle, repainted on each scan as a sale's grid grows, woke eight
    // threads a fill. The groove (Fusion sets its own clip in it) comes from
    // a picture; the rest is painted in bands of fewer rows, each fill on
    // this thread, the same pixels.
    constexpr int kParallelRows = 96;
    constexpr int kBandRows = 32; // an outline's two edges a row stay under 96 spans
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar || !painter || bar->rect.height() < kParallelRows || !copiesExactly(*painter)
        || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider rest = *bar;
    QPixmap groove;
    if (bar->subControls & SC_ScrollBarGroove) {
        QStyleOptionSlider alone = *bar;
        alone.subControls = SC_ScrollBarGroove;
        alone.rect.moveTo(0, 0);
        groove = cachedPicture(grooveKey(*bar), bar->rect.size(),
                               [&](QPainter& p) { QProxyStyle::drawComplexControl(control, &alone, &p, widget); });
        rest.subControls &= ~SC_ScrollBarGroove;
    }
    const QRect& r = bar->rect;
    for (int top = r.top(); top <= r.bottom(); top += kBandRows) {
        const QRect band(r.left(), top, r.width(), qMin(kBandRows, r.bottom() + 1 - top));
        if (!groove.isNull())
            painter->drawPixmap(band.topLeft(), groove, band.translated(-r.topLeft()));
        painter->save();
        painter->setClipRect(band, Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
        painter->restore();
    }
}

void CachedFrameStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                    bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    // Enabled text in its role's colour is all QStyle draws with drawText.
    if (!painter || !enabled || textRole == QPalette::NoRole) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QBrush& ink = palette.brush(textRole);
    if (!drawLargeText(*painter, rect, flags, text, ink) && !drawTextLine(*painter, rect, flags, text, ink))
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void useCachedFrameStyle()
{
    // A fresh copy of the style the application would use (its -style
    // argument and QT_STYLE_OVERRIDE included).
    QApplication::setStyle(new CachedFrameStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace ui
