#include "support/on_screen.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace qn::test {

ScreenAgainstFresh screenAgainstFresh(QWidget& window)
{
    // Until a turn of the loop finds nothing to do: a change may take several
    // (a delayed layout's zero timer, then the bar it hides, then the paint).
    // A repeating zero timer would never let it rest, hence the bound.
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    for (int turn = 0; turn < 50; ++turn) {
        QCoreApplication::sendPostedEvents();
        if (!loop->processEvents(QEventLoop::AllEvents))
            break;
    }
    ScreenAgainstFresh r;
    QScreen* screen = window.windowHandle() ? window.windowHandle()->screen() : QGuiApplication::primaryScreen();
    r.onScreen = screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    r.fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (r.onScreen.size() != r.fresh.size())
        return r.differingPixels = r.fresh.width() * r.fresh.height(), r;
    for (int y = 0; y < r.fresh.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(r.onScreen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(r.fresh.constScanLine(y));
        for (int x = 0; x < r.fresh.width(); ++x)
            r.differingPixels += a[x] != b[x];
    }
    return r;
}

} // namespace qn::test
