#pragma once
// The customer-performance panel: the customers who brought the most income
// or bought the most items in a period (or in any period), in a list of the
// chosen size.

#include "sales/reports/desempenho_print.h"

class TPanel_desempenho_cli : public sales::reports::PainelDesempenho {
    Q_OBJECT

public:
    explicit TPanel_desempenho_cli(QWidget* parent = nullptr);

    ui::DateEdit* DateEdit9 = inicio;
    ui::DateEdit* DateEdit10 = fim;
    QRadioButton* RB_MAISRENDA = primeira; // "Clientes que + Geram Renda nas Compras"
    QComboBox* CMB_MAISRENDA = quantosPrimeira;
    QRadioButton* RB_MAISCOMPRAS = segunda; // "Clientes que + Compraram Produtos(itens)"
    QComboBox* CMB_MAISCOMPRAS = quantosSegunda;
    QPushButton* Button5 = botaoImprimir;

    void Button5Click() { imprimir(); }
};
