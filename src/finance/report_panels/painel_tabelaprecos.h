#pragma once
// The price-table panel of the booklet window (Panel_tabelaprecos): the
// table chosen and printed.

#include <QFrame>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TForm_carne;

namespace finance {

class PainelTabelaPrecos : public QFrame {
    Q_OBJECT

public:
    explicit PainelTabelaPrecos(QWidget* parent = nullptr);
    ~PainelTabelaPrecos() override;

    // "Escolha a Tabela de Preço": "Varejo" (at start), "Atacado",
    // "Promoção Varejo", "Promoção Atacado", ids 0 to 3.
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* tabelas = nullptr;
    QPushButton* Button5 = nullptr; // "IMPRIMIR"

    void Button5Click();
};

// The menu's "Tabela de Preços": caption, width, the panel.
PainelTabelaPrecos* mostrarTabelaPrecos(TForm_carne& window);

} // namespace finance
