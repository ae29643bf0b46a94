/*
 * Lays out entry lines: a two-row grid with captions above fields, and a box that joins a code
 * field to its "..." button. Such a box can itself be the field of a Campo.
 */
#include "sales/field_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace sales::layout {

QGridLayout* linhaDeCampos(QWidget* parent, std::initializer_list<Campo> campos)
{
    // Created without a parent, so the caller must install it in a widget or another layout.
    auto* g = new QGridLayout;
    g->setVerticalSpacing(0);
    int col = 0;
    bool esticado = false;
    for (const Campo& c : campos) {
        // Without a caption, row 0 stays empty in this column and the field still lines up with
        // its neighbours.
        if (!c.titulo.isEmpty())
            g->addWidget(new QLabel(c.titulo, parent), 0, col);
        g->addWidget(c.campo, 1, col);
        if (c.esticar > 0) {
            g->setColumnStretch(col, c.esticar);
            esticado = true;
        }
        ++col;
    }
    // col is now one past the last field; that empty column takes the spare width.
    if (!esticado)
        g->setColumnStretch(col, 1);
    return g;
}

// A code field with its search button beside it.
QWidget* comLupa(QWidget* parent, QLineEdit* codigo, QToolButton* botao)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Both widgets become children of box and are deleted with it.
    codigo->setParent(box);
    botao->setParent(box);
    row->addWidget(codigo);
    row->addWidget(botao);
    return box;
}

QToolButton* lupa(QWidget* parent, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(tip);
    // Neither Tab nor a click moves the focus to the button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace sales::layout
