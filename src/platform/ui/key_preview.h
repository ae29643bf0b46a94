#pragma once
// Key preview of a window: the window sees keys before the focused control.
// It holds the window's key map (F1-F12, Ctrl+F-keys, Esc, Ctrl+Space ...)
// and the Enter-moves-to-the-next-field rule with its per-field overrides.
//
//   keys().map(Qt::Key_F4, BTN_NOVO);                   // clicks when enabled and visible
//   keys().map(Qt::Key_Escape, [this] { close(); });
//   keys().map(Qt::CTRL | Qt::Key_F8, [] { ... });
//   keys().enterGoesTo(DB_FONE_REF, BTN_SALVAR);         // last field -> Save when enabled
//   keys().onEnter(MaskEdit2, [this] { btn_acesssarClick(); });
//   keys().enterTakenBy(MEMO_OBS);                      // the field keeps its Enter
//
// A mapped key acts once per press: auto-repeated presses are swallowed. A key
// mapped to a button acts only while that button is enabled and visible; when
// it does not act, the key goes on to the focused control as usual.

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // focusNext moves the focus to the next field in tab order (the window's
    // own focusNextChild(), which is protected, so the window passes it in).
    KeyPreview(QWidget* window, std::function<void()> focusNext);

    void map(QKeyCombination key, QAbstractButton* button);
    // when, if given, must hold for the action to run (else the key passes on).
    void map(QKeyCombination key, std::function<void()> action, std::function<bool()> when = {});
    void unmap(QKeyCombination key);
    bool isMapped(QKeyCombination key) const;

    // Enter (Return or keypad Enter) moves to the next field; on by default in
    // ui::Form, off in ui::MainForm. Push buttons, multi-line texts and grids
    // always keep their own Enter (a focused push button is clicked).
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    bool enterMovesFocus() const { return enterMovesFocus_; }

    void enterTakenBy(QWidget* field);
    void onEnter(QWidget* field, std::function<void()> action);
    // Enter in field focuses target when it is enabled and visible; otherwise
    // it moves on as usual.
    void enterGoesTo(QWidget* field, QWidget* target);
    void clearEnterRule(QWidget* field);

    // Runs the key through the map and the Enter rule as if pressed in the
    // window; true when it was consumed.
    bool handleKey(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mapping {
        QPointer<QAbstractButton> button;
        std::function<void()> action;
        std::function<bool()> when;
    };
    struct EnterRule {
        enum Kind { Taken, Action, GoTo } kind = Taken;
        std::function<void()> action;
        QPointer<QWidget> target;
    };

    static int normalised(QKeyCombination key);
    bool handleMapped(QKeyEvent* event);
    bool handleEnter(QKeyEvent* event);
    bool takesEnterItself(QWidget* field) const;
    const EnterRule* ruleFor(QWidget* field) const;

    QWidget* window_;
    std::function<void()> focusNext_;
    std::map<int, Mapping> keys_;
    std::map<QWidget*, EnterRule> enterRules_;
    bool enterMovesFocus_ = true;
};

} // namespace ui
