#include "platform/ui/form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "platform/ui/main_form.h"

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent), keys_(new KeyPreview(this, [this] { focusNextChild(); })) {}

Form::~Form() = default;

bool Form::queryClose()
{
    return closeGuard_ ? closeGuard_() : true;
}

void Form::done(int r)
{
    if (isVisible() && !queryClose())
        return;
    QDialog::done(r);
    formClose();
}

void Form::centreOnMainWindow()
{
    QRect area;
    MainForm* main = MainForm::instance();
    if (main && main != window() && main->isVisible())
        area = main->frameGeometry();
    else if (parentWidget() && parentWidget()->window()->isVisible())
        area = parentWidget()->window()->frameGeometry();
    else if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void Form::keepOnScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    // Not yet framed by the window manager: leave room for its title bar.
    if (frame.size() == size())
        frame.setBottom(frame.bottom() + kTitleBarAllowance);
    QPoint at = frame.topLeft(); // move() places the frame
    if (frame.bottom() > area.bottom())
        at.ry() -= frame.bottom() - area.bottom();
    if (frame.right() > area.right())
        at.rx() -= frame.right() - area.right();
    at.setY(std::max(at.y(), area.top()));
    at.setX(std::max(at.x(), area.left()));
    if (at != frame.topLeft())
        move(at);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // a restore from minimised is no new showing
    // The layout may still grow the window to its minimum: place it at its real size.
    if (layout())
        layout()->activate();
    if (centred_)
        centreOnMainWindow();
    keepOnScreen(); // a tall window never starts with its buttons below the screen
    const QSize placedAt = size();
    formShow();
    // The show handler may still size the window: place it again at its size.
    QTimer::singleShot(0, this, [this, placedAt] {
        if (!isVisible() || size() == placedAt)
            return;
        if (centred_)
            centreOnMainWindow();
        keepOnScreen();
    });
}

void Form::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A layout's minimum ignores wrapped labels: at a narrow width their lines
    // would be cut, so the window keeps the height they need at this width.
    QLayout* l = layout();
    if (!l || !l->hasHeightForWidth())
        return;
    const int needed = l->totalHeightForWidth(width());
    if (needed > minimumHeight())
        setMinimumHeight(needed);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Esc closes a window only where its key map says so.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
