#pragma once
// The change calculator of the sale closing (amount received minus the cash
// due), and the progress panel of the spreadsheet export.

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

class TForm_troco : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_troco(QWidget* parent = nullptr);

    QLineEdit* C_RECEBIDO = nullptr;
    QLineEdit* C_TROCO = nullptr;
    QLabel* LBL_VLR_DINHEIRO = nullptr;
    double valor_dinheiro = 0;

    QWidget* Panel_troco = nullptr;
    QWidget* Panel_exporta = nullptr;
    QProgressBar* G_BARRA = nullptr;

    void C_RECEBIDOChange();
    // Shows the export panel in place of the calculator.
    void mostrarExportacao(int linhas);
};
