#include "platform/ui/title_width.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {
// The title bar's icon and its minimise, maximise and close buttons.
constexpr int kTitleBarRoom = 100;
} // namespace

int widthForTitle(const QWidget& window, const QString& title)
{
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
}

void fitTitle(QWidget& window)
{
    window.setMinimumWidth(std::max(window.minimumWidth(), widthForTitle(window, window.windowTitle())));
}

} // namespace ui
