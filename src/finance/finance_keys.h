#pragma once
// What every finance window does alike: its keys, its activity-log lines and
// its bold captions.

namespace ui {
class Form;
}
class QLabel;
class QString;
class QWidget;

namespace finance {

// F1 help, F2 and Esc close, Ctrl+F8 the calculator.
void mapWindowKeys(ui::Form& form);

// One line of the activity log, when the log is on.
void gravarMonit(const QString& text);

// A caption in bold.
QLabel* boldLabel(const QString& text, QWidget* parent);

} // namespace finance
