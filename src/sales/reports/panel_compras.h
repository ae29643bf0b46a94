#pragma once
// The purchases report's panel: a period and, when chosen, one supplier.

#include <QFrame>

#include <memory>

class QComboBox;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
}

class TPanel_compras : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_compras(QWidget* parent = nullptr);
    ~TPanel_compras() override;

    // The suppliers' list, as the window is shown.
    void carregar();

    ui::DateEdit* DateEdit5 = nullptr;
    ui::DateEdit* DateEdit6 = nullptr;
    QComboBox* cmb_fornecedor = nullptr;
    QPushButton* Button3 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_COMPRAS;

    void Button3Click();
};
