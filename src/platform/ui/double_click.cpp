/*
 * Runs a handler on a widget's double clicks through an event filter. The filter object is a child
 * of the widget it watches, so Qt deletes both together and no caller has to keep it.
 */
#include "platform/ui/double_click.h"

#include <QEvent>
#include <QWidget>

namespace ui {
namespace {

class DoubleClickHook : public QObject {
public:
    DoubleClickHook(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            handler_();
            // True ends the event here, so the widget's own double-click handling does not run.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

} // namespace

void onDoubleClick(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new DoubleClickHook(widget, std::move(handler)));
}

} // namespace ui
