#pragma once
// What every finance window does alike: its keys and its activity-log lines.

namespace ui {
class Form;
}
class QString;

namespace finance {

// F1 help, F2 and Esc close, Ctrl+F8 the calculator.
void mapWindowKeys(ui::Form& form);

// One line of the activity log, when the log is on.
void gravarMonit(const QString& text);

} // namespace finance
