#pragma once
// A row of captioned fields as the selling windows lay out their entry lines,
// and a code field with its search button.

#include <QString>

#include <initializer_list>

class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace sales::layout {

struct Campo {
    QString titulo; // empty: none
    QWidget* campo;
    int esticar = 0;
};

// Captions over their fields, in one row; without a stretching field the row
// keeps to the left.
QGridLayout* linhaDeCampos(QWidget* parent, std::initializer_list<Campo> campos);
// A code field with its search button beside it.
QWidget* comLupa(QWidget* parent, QLineEdit* codigo, QToolButton* botao);
// The search button of a code field.
QToolButton* lupa(QWidget* parent, const QString& tip);

} // namespace sales::layout
