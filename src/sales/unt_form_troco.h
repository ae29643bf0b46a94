#pragma once
// The change calculator of the sale closing: the amount received minus the
// cash due. (The spreadsheet export shows its progress in shell::ExportProgress.)

#include "platform/base/money.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;

class TForm_troco : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_troco(QWidget* parent = nullptr);

    QLineEdit* C_RECEBIDO = nullptr;
    QLineEdit* C_TROCO = nullptr;
    QLabel* LBL_VLR_DINHEIRO = nullptr;
    QLabel* LBL_FALTA = nullptr; // what is missing when less is received than is due
    double valor_dinheiro = 0;

    void C_RECEBIDOChange();
    // Enter: closes, unless less than is due was received (then it warns).
    void fechar();

private:
    base::Currency falta() const;
};
