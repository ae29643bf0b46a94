/*
 * Filters a field's focus events and runs its enter and exit handlers. onEnter and onExit share
 * one FieldHooks object per field, kept as the field's child; its filter decides whether a focus
 * change counts, and run() keeps a handler from nesting in itself. While an exit handler runs,
 * exitReason() holds how the focus was lost, which focusAfterExit reads.
 */
#include "platform/ui/field_hooks.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// How the field being left lost its focus, while its exit handler runs.
Qt::FocusReason& exitReason()
{
    // This starting value is not MouseFocusReason, which is why focusAfterExit moves the focus
    // when no exit handler is running.
    static Qt::FocusReason reason = Qt::OtherFocusReason;
    return reason;
}

class FieldHooks : public QObject {
public:
    explicit FieldHooks(QWidget* field) : QObject(field), field_(field) { field->installEventFilter(this); }

    static FieldHooks* of(QWidget* field)
    {
        // Reusing the hook found here keeps a single filter per field, so setting a handler again
        // replaces the old one instead of adding a second.
        for (QObject* child : field->children())
            if (auto* hooks = dynamic_cast<FieldHooks*>(child))
                return hooks;
        return new FieldHooks(field);
    }

    std::function<void()> enter;
    std::function<void()> exit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_)
            return false;
        if (event->type() == QEvent::FocusIn && enter) {
            if (fromInside(static_cast<QFocusEvent*>(event)->reason()))
                run(enter, inEnter_);
        } else if (event->type() == QEvent::FocusOut && exit) {
            // Qt has already moved the focus: the widget that has it now tells
            // whether it stayed in this window.
            const QWidget* now = QApplication::focusWidget();
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus widget is null when no widget of the program has the focus, so that case
            // runs no exit.
            if (fromInside(reason) && now && now != field_ && now->window() == field_->window()) {
                // Exits can nest: if A is left with Tab and its handler moves the focus on from B,
                // B's exit sets its own reason, and this puts Tab back for the rest of A's
                // handler. Being a destructor, it also works when the handler throws.
                struct Reason {
                    Qt::FocusReason outer = exitReason();
                    ~Reason() { exitReason() = outer; }
                } restore;
                exitReason() = reason;
                run(exit, inExit_);
            }
        }
        // False lets the field still process the focus event itself, after the handler has run.
        return false;
    }

private:
    static bool fromInside(Qt::FocusReason reason)
    {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }

    void run(const std::function<void()>& handler, bool& running)
    {
        if (running)
            return;
        running = true;
        // The field may go with its window while the handler runs.
        QPointer<FieldHooks> self(this);
        struct Reset {
            QPointer<FieldHooks>& self;
            bool& running;
            ~Reset()
            {
                // running refers to a member of the hook, so it may be written only while the hook
                // still exists.
                if (self)
                    running = false;
            }
        } reset{self, running};
        // The handler may replace itself through onExit or delete the field; the copy keeps the
        // function being executed alive until it returns.
        const std::function<void()> copy = handler;
        copy();
    }

    QWidget* field_;
    bool inEnter_ = false;
    bool inExit_ = false;
};

} // namespace

void onEnter(QWidget* field, std::function<void()> handler)
{
    FieldHooks::of(field)->enter = std::move(handler);
}

void onExit(QWidget* field, std::function<void()> handler)
{
    FieldHooks::of(field)->exit = std::move(handler);
}

void focusAfterExit(QWidget* next)
{
    if (exitReason() != Qt::MouseFocusReason)
        next->setFocus();
}

} // namespace ui
