#pragma once

#include "platform/ui/form.h"
#include "purchasing/purchase_store.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Finds a concluded purchase by supplier name, invoice number or date and
// hands its key to the goods-receipt window.
class TForm_consultacompras : public ui::Form {
    Q_OBJECT
public:
    explicit TForm_consultacompras(QWidget* parent = nullptr);

    QComboBox* ComboBox1; // "PESQUIAR POR:"
    QLineEdit *Edit1, *DateEdit1;
    QPushButton *BTN_DATA, *BTN_TODOS;
    QTableWidget* DBGrid1;
    QLabel* LBL_TOTAL;
    std::function<void(int key)> onPick;

    void ComboBox1Change();
    void Edit1Change();
    void BTN_TODOSClick();
    void BTN_DATAClick();
    void DBGrid1DblClick();

protected:
    void formShow() override;

private:
    void show(const std::vector<purchasing::FoundPurchase>& rows);
    std::vector<purchasing::FoundPurchase> rows_;
};
