#pragma once
// The exchange window. For now it carries the delivery-address panel: an
// address that holds only for this sale, kept in the sale master's
// END_ENTREGA_VEN.

#include "platform/ui/form.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TForm_troca : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_troca(QWidget* parent = nullptr);

    QFrame* Panel_end_entrega = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btn_confirma = nullptr;
    QPushButton* btn_cancelar = nullptr;

    // Shows the delivery panel over the current sale master's address.
    void mostrarEnderecoEntrega();
    void btn_confirmaClick();

protected:
    void formShow() override;
};

namespace sales {
// F9 of the selling screens and the closing's delivery question: only while a
// sale master is open, else "Não há pedido de venda Ativo!".
void abrirEnderecoEntrega(QWidget* parent);
}  // namespace sales
