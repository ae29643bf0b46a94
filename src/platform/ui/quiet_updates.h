#pragma once
// Setters that leave a widget alone when it already shows what is asked: a
// screen that sets the same text, colour or font on every scan then pays
// nothing for them (no re-layout, no palette or font propagation, no repaint).

#include <QFont>
#include <QPalette>

class QColor;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace ui {

void showText(QLineEdit* edit, const QString& text);
void showText(QLabel* label, const QString& text);
// Clears only a field that shows something: clearing an empty one still lays
// its text out. The text goes as a whole, as setText does: no undo step, no
// selection signals.
void clearText(QLineEdit* edit);
void clearText(QLabel* label);
void showColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
void showPointSize(QWidget* widget, int pointSize);
// A field that only ever shows figures, signs and separators (codes, amounts):
// its text is laid out without shaping, most of what setting it costs, when its
// font (as it is now) places those characters the same either way; a font that
// kerns figures (a serif's "11") keeps its shaping. Family and size still come
// from the window.
void figuresOnly(QWidget* field);
// The same for a font a window sets on such a field itself (size, weight).
QFont figuresOnly(QFont font);
// A line edit tells the input method about a change of its text twice: when
// the text changes and again once the cursor is placed (or stays). Only the
// second is kept; on the focused field each costs a round of input-method
// queries. The field's textChanged signal goes out as before.
void inputMethodOncePerChange(QLineEdit* edit);

} // namespace ui
