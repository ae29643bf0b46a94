#pragma once
// A key-hint line whose gap holds pictures of the up and down arrow keys:
// "Para mover use [↑][↓] do teclado. ENTER Seleciona."

class QWidget;

namespace ui {

QWidget* arrowKeyHint(QWidget* parent);

} // namespace ui
