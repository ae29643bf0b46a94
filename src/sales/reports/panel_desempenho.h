#pragma once
// The product-performance panel: the products most or least sold in a period
// (or in any period), in a list of the chosen size.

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

class TPanel_desempenho : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_desempenho(QWidget* parent = nullptr);
    ~TPanel_desempenho() override;

    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QRadioButton* RB_MAIS = nullptr; // "Produtos Mais vendidos"
    QComboBox* CMB_MAIS = nullptr;
    QRadioButton* RB_MENOS = nullptr; // "Produtos Menos vendidos"
    QComboBox* CMB_MENOS = nullptr;
    QPushButton* Button2 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_DESEMPENHO;

    void Button2Click();
};
