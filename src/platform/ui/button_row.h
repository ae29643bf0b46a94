#pragma once
// The row of buttons of a register window.

#include <Qt>

#include <initializer_list>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QWidget;

namespace ui {

// Adds the widgets in order; a null entry adds a stretch. The push buttons
// among them never act as default buttons, so Enter keeps moving between
// fields; given a focus policy, they take it too.
void addButtons(QBoxLayout* row, std::initializer_list<QWidget*> items,
                std::optional<Qt::FocusPolicy> buttonFocus = std::nullopt);
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> items,
                       std::optional<Qt::FocusPolicy> buttonFocus = std::nullopt);

} // namespace ui
