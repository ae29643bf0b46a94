#pragma once
// The calculator's keyboard: numeric keypad digits and operators, Enter,
// Esc, Backspace, comma/period and Shift+5 / Shift+2 for the percentage.

#include <optional>

#include <Qt>

#include "calculator/calc_engine.h"

namespace calc {

// The key a keyboard press stands for; nullopt for keys the calculator
// swallows. displayIsZero turns keypad "-" into "+/-".
std::optional<Key> keyForPress(int qtKey, Qt::KeyboardModifiers modifiers, bool displayIsZero);

} // namespace calc
