/*
 * Translates a Qt key press into a calculator key in stages: keypad digits, then the percentage,
 * then keys accepted from the whole keyboard, and last the operators that count on the keypad
 * only. Whatever passes through all stages gives nullopt, so an unshifted digit of the main row
 * enters nothing.
 */
#include "calculator/key_map.h"

namespace calc {

std::optional<Key> keyForPress(int qtKey, Qt::KeyboardModifiers modifiers, bool displayIsZero)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Relies on D0 to D9 standing in order in Key: Key_7 is 7 past Key_0 and gives D7.
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<Key>(static_cast<int>(Key::D0) + (qtKey - Qt::Key_0));
    if (qtKey == Qt::Key_Percent
        || (modifiers.testFlag(Qt::ShiftModifier) && !keypad
            && (qtKey == Qt::Key_5 || qtKey == Qt::Key_2 || qtKey == Qt::Key_At)))
        return Key::Percent;
    switch (qtKey) {
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Equals;
    case Qt::Key_Escape:
        return Key::Clear;
    case Qt::Key_Comma:
    case Qt::Key_Period:
    case Qt::Key_Delete: // the keypad's decimal key without Num Lock
        return keypad || qtKey != Qt::Key_Delete ? std::optional<Key>(Key::Comma) : std::nullopt;
    default:
        break;
    }
    if (!keypad)
        return std::nullopt;
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return Key::Times;
    case Qt::Key_Plus:
        return Key::Plus;
    case Qt::Key_Slash:
        return Key::Divide;
    case Qt::Key_Minus:
        return displayIsZero ? Key::Sign : Key::Minus;
    default:
        return std::nullopt;
    }
}

} // namespace calc
