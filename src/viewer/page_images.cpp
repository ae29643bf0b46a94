/*
 * Turns a prepared page into a bitmap at the primary screen's resolution, falling back to 96 dots
 * per inch when there is no screen or it reports no positive value.
 */
#include "viewer/page_images.h"

#include "platform/report/page_painter.h"

#include <QGuiApplication>
#include <QScreen>

namespace viewer {

namespace {
qreal screenDpi(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    const qreal dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96;
}
} // namespace

qreal screenDpiX()
{
    return screenDpi(true);
}
qreal screenDpiY()
{
    return screenDpi(false);
}

QImage pageBitmap(const report::PreparedPage& page)
{
    // One resolution serves both axes here, the horizontal one.
    return report::renderPage(page, screenDpiX(), QImage::Format_RGB888);
}

QImage toEightBits(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Indexed8);
}

} // namespace viewer
