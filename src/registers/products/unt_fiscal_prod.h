#pragma once
// "CONTROLE ESTOQUE FISCAL": copies the product on the screen into the fiscal
// database (DM->CONEX_TF) with its own stock, cost and retail prices, in one
// transaction there. Its price fields never touch the product's record.

#include "platform/ui/form.h"

#include <set>

class QLineEdit;
class QPushButton;

class TForm_fiscalprod : public ui::Form {
    Q_OBJECT

public:
    TForm_fiscalprod(qint64 code, const QString& name, double stock, double cost, QWidget* parent = nullptr);

    QLineEdit* ED_NOME_F = nullptr;
    QLineEdit* ED_ESTOQUE_F = nullptr;
    QLineEdit* ED_CUSTO_F = nullptr;
    QLineEdit* ED_IPI_F = nullptr;
    QLineEdit* ED_LUCRO_F = nullptr; // "Lucro a Prazo" %
    QLineEdit* ED_PRAZO_F = nullptr; // "Pc. Venda a Prazo"
    QLineEdit* ED_DESC_F = nullptr; // "Desconto à Vista" %
    QLineEdit* ED_VISTA_F = nullptr; // "Pc. Venda à Vista"
    QPushButton* BTN_CONFIRMAR_F = nullptr;
    QPushButton* BTN_CANCELAR_F = nullptr;

    // The price reactions (each runs when the operator typed into the field and left it).
    void ED_LUCRO_FExit();
    void ED_IPI_FExit();
    void ED_PRAZO_FExit();
    void ED_DESC_FExit();
    void ED_VISTA_FExit();

    // "&CONFIRMAR": true when the copy was committed; its key in codigoFiscal().
    bool BTN_CONFIRMAR_FClick();
    qint64 codigoFiscal() const { return fiscalCode_; }

    // Opens the fiscal connection as a test; false (after the message) when it fails.
    static bool testaConexao();

private:
    void reactToTyping(QLineEdit* edit, void (TForm_fiscalprod::*reaction)());

    qint64 code_;
    qint64 fiscalCode_ = 0;
    bool marginTyped_ = false;
    bool finished_ = false; // the copy was tried: the panel goes away
    std::set<QLineEdit*> typed_;
};

namespace fiscal {
// Ctrl+F9 in the product name: asks for the folder of the fiscal database and
// stores the path of its controle.fdb (any letter case) in config.ini.
void definirCaminho();
// The controle.fdb file in folder, found in any letter case; empty when none.
QString controleIn(const QString& folder);
} // namespace fiscal
