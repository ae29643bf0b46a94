#include "platform/ui/form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/ui/main_form.h"

namespace ui {

Form::Form(QWidget* parent)
    : QDialog(parent), keys_(new KeyPreview(this, [this] { focusNextChild(); })) {}

Form::~Form() = default;

bool Form::queryClose() { return closeGuard_ ? closeGuard_() : true; }

void Form::done(int r) {
    if (isVisible() && !queryClose()) return;
    QDialog::done(r);
    formClose();
}

void Form::centreOnMainWindow() {
    QRect area;
    MainForm* main = MainForm::instance();
    if (main && main != window() && main->isVisible())
        area = main->frameGeometry();
    else if (parentWidget() && parentWidget()->window()->isVisible())
        area = parentWidget()->window()->frameGeometry();
    else if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty()) return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // a restore from minimised is no new showing
    if (centred_) centreOnMainWindow();
    formShow();
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Esc closes a window only where its key map says so.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
