#pragma once
// The product-performance panel: the products most or least sold in a period
// (or in any period), in a list of the chosen size.

#include "sales/reports/desempenho_print.h"

class TPanel_desempenho : public sales::reports::PainelDesempenho {
    Q_OBJECT

public:
    explicit TPanel_desempenho(QWidget* parent = nullptr);

    ui::DateEdit* DateEdit3 = inicio;
    ui::DateEdit* DateEdit4 = fim;
    QRadioButton* RB_MAIS = primeira; // "Produtos Mais vendidos"
    QComboBox* CMB_MAIS = quantosPrimeira;
    QRadioButton* RB_MENOS = segunda; // "Produtos Menos vendidos"
    QComboBox* CMB_MENOS = quantosSegunda;
    QPushButton* Button2 = botaoImprimir;

    void Button2Click() { imprimir(); }
};
