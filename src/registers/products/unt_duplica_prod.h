#pragma once
// "RECURSO DE DUPLICAÇÃO DE PRODUTO": a sibling of the product on the screen
// under another name, with its own opening stock.

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm_duplicaprod : public ui::Form {
    Q_OBJECT

public:
    // The product to copy: its code, name and final cost.
    TForm_duplicaprod(qint64 code, const QString& name, double finalCost, QWidget* parent = nullptr);

    QLineEdit* ED_NOME_DUP = nullptr;
    QLineEdit* ED_CUSTO_DUP = nullptr; // "NOVO CUSTO:" (shown only)
    QLineEdit* ED_ESTOQUE_DUP = nullptr;
    QPushButton* BTN_CONFIRMAR_DUP = nullptr;
    QPushButton* BTN_CANCELAR_DUP = nullptr;

    // "CONFIRMAR": true when the copy was stored; its code in novoCodigo().
    bool BTN_CONFIRMAR_DUPClick();
    qint64 novoCodigo() const { return newCode_; }

private:
    qint64 code_;
    QString sourceName_;
    qint64 newCode_ = 0;
};
