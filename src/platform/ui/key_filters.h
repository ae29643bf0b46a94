#pragma once
// Keystroke filters for edits: the numeric filter of the amount and fee boxes,
// upper-case typing of name and address fields, and Ctrl+Del kept from lists.

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ui {

// Lets through only digits, the comma, Backspace, Tab and Enter among the keys
// that type a character (arrows, Delete, Home/End and shortcuts pass as usual);
// keypad '.' becomes ','. alsoAllowed adds characters (an amount takes "-").
// The filter is owned by the widget.
void installNumericKeyFilter(QWidget* edit, const QString& alsoAllowed = QString());

// Text typed into the edit is turned to capitals key by key; text set by the
// program (a stored value shown again) is left as it is.
void setUpperCase(QLineEdit* edit, bool on = true);
void setUpperCase(QComboBox* editableCombo, bool on = true);

// Ctrl+Del, with or without other modifiers, never reaches the widget: no
// list deletes a row by keyboard. The filter is owned by the widget.
void ignoreCtrlDelete(QWidget* widget);

} // namespace ui
