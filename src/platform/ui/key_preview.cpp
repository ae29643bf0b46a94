#include "platform/ui/key_preview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

KeyPreview::KeyPreview(QWidget* window, std::function<void()> focusNext)
    : QObject(window), window_(window), focusNext_(std::move(focusNext))
{
    // An application filter sees a key before the focused control does; it
    // acts only on keys meant for this window.
    qApp->installEventFilter(this);
}

int KeyPreview::normalised(QKeyCombination key)
{
    const Qt::KeyboardModifiers mods =
        key.keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(mods, key.key()).toCombined();
}

void KeyPreview::map(QKeyCombination key, QAbstractButton* button)
{
    keys_[normalised(key)] = Mapping{button, {}, {}};
}

void KeyPreview::map(QKeyCombination key, std::function<void()> action, std::function<bool()> when)
{
    keys_[normalised(key)] = Mapping{nullptr, std::move(action), std::move(when)};
}

void KeyPreview::unmap(QKeyCombination key)
{
    keys_.erase(normalised(key));
}

bool KeyPreview::isMapped(QKeyCombination key) const
{
    return keys_.count(normalised(key)) > 0;
}

void KeyPreview::enterTakenBy(QWidget* field)
{
    enterRules_[field] = EnterRule{EnterRule::Taken, {}, nullptr};
}

void KeyPreview::onEnter(QWidget* field, std::function<void()> action)
{
    enterRules_[field] = EnterRule{EnterRule::Action, std::move(action), nullptr};
}

void KeyPreview::enterGoesTo(QWidget* field, QWidget* target)
{
    enterRules_[field] = EnterRule{EnterRule::GoTo, {}, target};
}

void KeyPreview::clearEnterRule(QWidget* field)
{
    enterRules_.erase(field);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_)
        return false;
    return handleKey(static_cast<QKeyEvent*>(event));
}

bool KeyPreview::handleKey(QKeyEvent* event)
{
    return handleMapped(event) || handleEnter(event);
}

bool KeyPreview::handleMapped(QKeyEvent* event)
{
    auto it = keys_.find(normalised(event->keyCombination()));
    if (it == keys_.end())
        return false;
    Mapping& m = it->second;
    if (m.button) {
        if (!m.button->isEnabled() || !m.button->isVisibleTo(window_))
            return false;
    } else if (!m.action || (m.when && !m.when())) {
        return false;
    }
    if (event->isAutoRepeat())
        return true; // once per press
    // Copy first: the action may unmap or remap this very key.
    QPointer<QAbstractButton> button = m.button;
    auto action = m.action;
    if (button)
        button->click();
    else
        action();
    return true;
}

const KeyPreview::EnterRule* KeyPreview::ruleFor(QWidget* field) const
{
    for (QWidget* w = field; w && w != window_; w = w->parentWidget()) {
        auto it = enterRules_.find(w);
        if (it != enterRules_.end())
            return &it->second;
    }
    return nullptr;
}

bool KeyPreview::takesEnterItself(QWidget* field) const
{
    for (QWidget* w = field; w && w != window_; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            return true;
    }
    return false;
}

bool KeyPreview::handleEnter(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;

    QWidget* field = QApplication::focusWidget();
    if (!field || field->window() != window_)
        field = window_->focusWidget();
    if (!field)
        return false;

    if (const EnterRule* rule = ruleFor(field)) {
        switch (rule->kind) {
        case EnterRule::Taken:
            return false;
        case EnterRule::Action:
            if (!event->isAutoRepeat())
                rule->action();
            return true;
        case EnterRule::GoTo:
            if (rule->target && rule->target->isEnabled() && rule->target->isVisibleTo(window_)) {
                rule->target->setFocus(Qt::TabFocusReason);
                return true;
            }
            break; // moves on as usual
        }
    }
    if (auto* button = qobject_cast<QPushButton*>(field)) {
        if (!event->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
    if (!enterMovesFocus_ || takesEnterItself(field))
        return false;
    focusNext_();
    return true;
}

} // namespace ui
