#pragma once
// The sales report's panel: a period, a seller, what the items are narrowed
// by (a product, class, subclass or supplier) and the sale mode.

#include <QFrame>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
}

class TPanel_vendas : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_vendas(QWidget* parent = nullptr);
    ~TPanel_vendas() override;

    // The sellers' list, as the window is shown.
    void carregar();

    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* CMB_VENDEDOR = nullptr;
    QComboBox* ComboBox1 = nullptr; // search kind
    QLabel* LBL_PESQUISA = nullptr;
    QLineEdit* Edit1 = nullptr; // product code
    QComboBox* ComboBox2 = nullptr; // class, subclass or supplier
    QComboBox* CMB_MODOVENDA = nullptr;
    QPushButton* Button1 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_VENDAS;

    void ComboBox1Change();
    void Button1Click();
};
