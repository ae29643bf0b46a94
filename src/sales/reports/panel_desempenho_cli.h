#pragma once
// The customer-performance panel: the customers who brought the most income or
// bought the most items in a period (or in any period), in a list of the chosen size.

#include <QFrame>

#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
}

class TPanel_desempenho_cli : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_desempenho_cli(QWidget* parent = nullptr);
    ~TPanel_desempenho_cli() override;

    ui::DateEdit* DateEdit9 = nullptr;
    ui::DateEdit* DateEdit10 = nullptr;
    QRadioButton* RB_MAISRENDA = nullptr; // "Clientes que + Geram Renda nas Compras"
    QComboBox* CMB_MAISRENDA = nullptr;
    QRadioButton* RB_MAISCOMPRAS = nullptr; // "Clientes que + Compraram Produtos(itens)"
    QComboBox* CMB_MAISCOMPRAS = nullptr;
    QPushButton* Button5 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_DESEMPENHO;

    void Button5Click();
};
